/*
 * Tracks references made while an object tree is being copied, so that they can be switched from
 * originals to copies. Constructors hand their own address to the thread's innermost active scope,
 * and the destructor takes it back out. Map pairs an original's life with its copy's and must run
 * before Apply, which swaps matching lives and then empties the list.
 */
#include "engine/core/ref.h"

#include <unordered_map>
#include <vector>

namespace engine {

namespace {
thread_local detail::RemapScope* t_activeScope = nullptr;
}

RefBase::RefBase() {
    if (t_activeScope) t_activeScope->Record(this);
}

RefBase::RefBase(const Object* o) : life_(o ? o->life() : nullptr) {
    if (t_activeScope) t_activeScope->Record(this);
}

RefBase::RefBase(const RefBase& other) : life_(other.life_) {
    if (t_activeScope) t_activeScope->Record(this);
}

RefBase::RefBase(RefBase&& other) noexcept : life_(std::move(other.life_)) {
    if (t_activeScope) t_activeScope->Record(this);
}

RefBase::~RefBase() {
    if (t_activeScope) t_activeScope->Forget(this);
}

namespace detail {

struct RemapScope::Impl {
    std::vector<RefBase*> refs;
    std::unordered_map<const Life*, std::shared_ptr<Life>> lives;
};

RemapScope::RemapScope() : impl_(std::make_unique<Impl>()), previous_(t_activeScope) { t_activeScope = this; }

// The previous scope becomes active again, so scopes nest and must end in reverse order.
RemapScope::~RemapScope() { t_activeScope = previous_; }

RemapScope* RemapScope::Active() { return t_activeScope; }

void RemapScope::Record(RefBase* ref) { impl_->refs.push_back(ref); }

void RemapScope::Forget(RefBase* ref) {
    auto& refs = impl_->refs;
    // Temporaries die soon after being recorded, so the search starts from the back.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        if (*it == ref) {
            refs.erase(std::next(it).base());
            return;
        }
    }
}

void RemapScope::Map(const Object& original, const Object& copy) {
    impl_->lives[original.life().get()] = copy.life();
}

void RemapScope::Apply() {
    for (RefBase* ref : impl_->refs) {
        if (!ref->life_) continue;
        auto it = impl_->lives.find(ref->life_.get());
        if (it != impl_->lives.end()) ref->life_ = it->second;
    }
    impl_->refs.clear();
}

}  // namespace detail
}  // namespace engine
