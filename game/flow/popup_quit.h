#pragma once
// The quit confirmation: accepting gives the run up through the run controller;
// cancelling arms the unfreeze without the tap-to-continue overlay, or, when it was opened
// over the pause popup, goes back to that popup.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

class PlayerController;
class PopupPause;

class PopupQuit : public engine::Behaviour {
public:
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_CONFIRMQUIT";

    engine::Ref<engine::GameObject> popup;
    engine::Ref<PlayerController> playerController;
    engine::Ref<PopupPause> popupPause;  // the popup it was opened over, dismissed on accept
    engine::Ref<engine::Button> btnAccept;
    engine::Ref<engine::Button> btnCancel;

    void ShowPopup();
    void HidePopup();
    void AcceptQuit();
    bool isOpen() const;

    void Awake() override;
};
