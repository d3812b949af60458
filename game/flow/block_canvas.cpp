#include "game/flow/block_canvas.h"

#include "engine/core/object_api.h"

void BlockCanvas::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void BlockCanvas::OnDestroy() {
    // A duplicate going away must not take the real one's place with it.
    if (Instance.get() == this) Instance = nullptr;
}

void BlockCanvas::BlockInteract(bool visible) {
    if (blockObject) blockObject->SetActive(visible);
}
