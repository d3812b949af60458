/*
 * Holds the listeners of each event and calls them on a post, through one shared instance.
 * Instance makes that bus on demand, Awake claims the slot and OnDestroy frees it. With no live
 * bus and no current world Instance returns null, so callers must test the result.
 */
#include "game/core/event_dispatcher.h"

#include <algorithm>

#include "engine/core/object_api.h"

EventDispatcher* EventDispatcher::Instance() {
    if (!s_instance && engine::World::CurrentOrNull()) {
        engine::GameObject* go = engine::CreateGameObject("Singleton - EventDispatcher");
        s_instance = go->AddComponent<EventDispatcher>();
    }
    return s_instance.get();
}

void EventDispatcher::Awake() {
    if (s_instance && s_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void EventDispatcher::OnDestroy() {
    // A duplicate turned away in Awake ends up here too, and must not empty the slot that the real
    // bus holds.
    if (s_instance.get() != this) return;
    ClearAllListener();
    s_instance = nullptr;
}

void EventDispatcher::RegisterListener(EventID id, EventCallback callback) {
    _listeners[id].push_back(std::move(callback));
}

void EventDispatcher::PostEvent(EventID id, const std::any& param) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    if (it->second.empty()) {
        // Dropping the empty entry changes ListenerCount for this event from 0 to -1.
        _listeners.erase(it);
        return;
    }
    // A copy: listeners may register or remove callbacks (or clear the map) while being called.
    const std::vector<EventCallback> callbacks = it->second;
    for (const EventCallback& callback : callbacks) callback(param);
}

void EventDispatcher::RemoveListener(EventID id, const EventCallback& callback) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    // A reverse iterator's base() lies one past its element, hence the std::next. In A, B, A the
    // search for A stops at index 2, and this erases index 2.
    if (last != list.rend()) list.erase(std::next(last).base());
}

int EventDispatcher::ListenerCount(EventID id) const {
    auto it = _listeners.find(id);
    return it == _listeners.end() ? -1 : static_cast<int>(it->second.size());
}
