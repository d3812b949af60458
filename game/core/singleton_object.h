#pragma once
// SingletonObject<T>: a plain (non-scene) object created on first use and kept
// for the life of the process. T needs a constructor without arguments.
#include <memory>
#include <mutex>

template <class T>
class SingletonObject {
public:
    virtual ~SingletonObject() = default;

    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            _instance.reset(new T());
            _instance->OnCreated();
        }
        return _instance.get();
    }

    // Called once on the created instance.
    virtual void OnCreated() {}

protected:
    static inline std::unique_ptr<T> _instance;
    static inline std::recursive_mutex _lock;
};
