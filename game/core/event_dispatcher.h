#pragma once
// The per-scene event bus. Each scene gets its own bus on first use and loses it,
// with every listener, when the scene goes.
#include <any>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_callback.h"
#include "game/core/event_id.h"

class EventDispatcher : public engine::Behaviour {
public:
    // Creates a bus in the active scene when no live one is held.
    static EventDispatcher* Instance();
    static void SetInstance(EventDispatcher* dispatcher) { s_instance = dispatcher; }
    static bool HasInstance() { return static_cast<bool>(s_instance); }

    // The same callback registered twice is called twice.
    void RegisterListener(EventID id, EventCallback callback);
    // Calls the listeners as they stood when the post began, in registration order.
    void PostEvent(EventID id, const std::any& param = {});
    // Removes the last registration of the callback; the entry itself stays.
    void RemoveListener(EventID id, const EventCallback& callback);
    void ClearAllListener() { _listeners.clear(); }

    // How many callbacks an event holds, or -1 when it has no entry.
    int ListenerCount(EventID id) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<EventDispatcher> s_instance;
    std::map<EventID, std::vector<EventCallback>> _listeners;
};
