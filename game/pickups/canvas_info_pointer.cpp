#include "game/pickups/canvas_info_pointer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "game/pickups/ui_pointer_arrow_item.h"

CanvasInfoPointer* CanvasInfoPointer::Find() {
    if (!engine::World::CurrentOrNull()) return nullptr;
    // Shown only during a run: look among hidden objects too.
    if (!_instance) _instance = engine::FindObjectOfType<CanvasInfoPointer>(true);
    return _instance.get();
}

UIPointerArrowItem* CanvasInfoPointer::MakePointer() {
    if (!pointerArrowTemplate) {
        if (!warnedNoTemplate_) {
            warnedNoTemplate_ = true;
            engine::Debug::LogError("CanvasInfoPointer '" + gameObject()->name +
                                    "': no pointer template; targets get no pointer");
        }
        return nullptr;
    }
    return engine::Instantiate(*pointerArrowTemplate, transform());
}

UIPointerArrowItem* CanvasInfoPointer::GetObject() {
    // Pointers destroyed while queued leave the queue.
    while (!availablePointers.empty() && !availablePointers.front()) availablePointers.pop_front();
    UIPointerArrowItem* pointer = nullptr;
    if (availablePointers.empty()) {
        pointer = MakePointer();
    } else {
        pointer = availablePointers.front().get();
        availablePointers.pop_front();
        // Shown again by someone else while it waited: it is theirs, make another.
        if (pointer->gameObject()->activeSelf() && pointer->enabled()) pointer = MakePointer();
    }
    if (!pointer) return nullptr;
    pointer->gameObject()->SetActive(true);
    pointer->parentCanvas = this;
    pointer->root = mainCamTransform;
    return pointer;
}

void CanvasInfoPointer::RemoveObject(UIPointerArrowItem* pointer) {
    if (!pointer) return;
    pointer->target = nullptr;
    // Handed out again, it shows nothing until its first placement: no arrow at the old spot.
    pointer->ShowArrow(false);
    pointer->gameObject()->SetActive(false);
    const bool queued = std::any_of(availablePointers.begin(), availablePointers.end(),
                                    [&](const engine::Ref<UIPointerArrowItem>& p) { return p.get() == pointer; });
    if (!queued) availablePointers.emplace_back(pointer);
}
