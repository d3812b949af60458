#pragma once
// Lets any behaviour talk to the current scene's bus without naming it; the
// behaviour itself plays no part.
#include <any>
#include <utility>

#include "game/core/event_dispatcher.h"

namespace engine {
class Behaviour;
}

class EventDispatcherExtension {
public:
    static void RegisterListener(const engine::Behaviour* /*listener*/, EventID id, EventCallback callback) {
        if (EventDispatcher* bus = EventDispatcher::Instance()) bus->RegisterListener(id, std::move(callback));
    }
    static void PostEvent(const engine::Behaviour* /*sender*/, EventID id, const std::any& param) {
        if (EventDispatcher* bus = EventDispatcher::Instance()) bus->PostEvent(id, param);
    }
    static void PostEvent(const engine::Behaviour* /*sender*/, EventID id) {
        if (EventDispatcher* bus = EventDispatcher::Instance()) bus->PostEvent(id);
    }
    static void RemoveListener(const engine::Behaviour* /*listener*/, EventID id, const EventCallback& callback) {
        // A bus made now would hold nothing to remove; and listeners leave while
        // scenes are torn down, when making objects is the last thing to do.
        if (EventDispatcher::HasInstance()) EventDispatcher::Instance()->RemoveListener(id, callback);
    }
};
