/*
 * The health bar's fill and placement: SetAmount pushes the value to the image, while Follow drops
 * the bar to ground height under its host.
 */
#include "game/presentation/ui_hp_progress.h"

#include <algorithm>
#include <cmath>

void UIHPprogress::SetAmount(float amount) {
    // std::clamp passes NaN through, so it is caught first; 1.4 becomes 1.
    amount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (hpProgress) hpProgress->SetFillAmount(amount_);
}

float UIHPprogress::getAmount() const { return hpProgress ? hpProgress->fillAmount() : amount_; }

void UIHPprogress::Follow() {
    if (!host) return;
    const engine::Vector3 p = host->position();
    const engine::Vector3 at(p.x, 0.0f, p.z);
    if (transform()->position() != at) transform()->SetPosition(at);
}
