#pragma once
// Graphics and sound drivers (Mesa's among them) keep a few allocations for the life of
// the process, made in frames the leak checker cannot walk once the driver is unloaded,
// so no suppression can name them. A DriverAllocationScope around driver set-up, first
// use and tear-down leaves what is allocated inside it out of the leak check. It wraps the
// driver's calls only: our own code inside one could leak unseen. Outside sanitizer
// builds it is nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class DriverAllocationScope {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationScope() { __lsan_disable(); }
    ~DriverAllocationScope() { __lsan_enable(); }
#else
    // Not trivial, so a scope that only marks a stretch of code is not an unused variable.
    DriverAllocationScope() {}
    ~DriverAllocationScope() {}
#endif
    DriverAllocationScope(const DriverAllocationScope&) = delete;
    DriverAllocationScope& operator=(const DriverAllocationScope&) = delete;
};

}  // namespace engine
