/*
 * The constructor saves the variable's old state and the destructor restores it, so nested scopes
 * unwind in reverse order.
 */
#pragma once
// Sets (or, given null, removes) an environment variable for a scope.
#include <cstdlib>
#include <string>

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // Copied, because setenv may invalidate the pointer getenv returned.
        if (old) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied: the string must outlive this object, as a literal does.
    const char* name_;
    bool had_ = false;
    std::string old_;
};
