/*
 * Offers up to two ability cards drawn at random. PreStart must run before Set: it hides the
 * screen, fills list with the cards and hangs a reel of pictures on each. Set opens the screen,
 * slows the game, fades in the background and rolls the drawn cards into place, and EndShow then
 * freezes the game. Draw takes from availableList, which leaves out the cards of the previous
 * offer, held in offered_.
 */
#include "progression/abilities_upgrade_screen.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "progression/upgrade_button.h"

#include <algorithm>

namespace Vornel {

namespace {

void ShowCard(const engine::Ref<UpgradeButton>& card, bool visible) {
    if (card) card->gameObject().SetActive(visible);
}

}  // namespace

void AbilitiesUpgradeScreen::PreStart() {
    Show(false);
    // Vampirism is never offered.
    list = {stamp, vortex, aura, crit, dodge};
    // Empty references go here, so the loops below can use each card without a check.
    std::erase_if(list, [](const engine::Ref<UpgradeButton>& b) { return !b; });
    availableList = list;
    if (!SkillImage) return;
    engine::Engine& e = engine::Engine::Get();
    for (const auto& card : list) {
        // The pictures are children of the card, stacked below it at multiples of kReelStep, and
        // so travel with it during the roll.
        for (int k = 1; k <= kReelLength; ++k) {
            engine::GameObject* picture = e.Instantiate(*SkillImage, &card->transform());
            picture->name = "Reel " + std::to_string(k);
            if (auto* rect = picture->GetComponent<engine::ui::RectTransform>())
                rect->anchoredPosition = {0, -kReelStep * static_cast<float>(k)};
            if (skillSprites.empty()) continue;
            // One index picks both sprite and colour, so a face keeps its matching disc.
            const auto face = static_cast<size_t>(e.random().Range(0, static_cast<int>(skillSprites.size())));
            // The face is the picture's last image; an image above it is the disc behind.
            const auto images = picture->GetComponentsInChildren<engine::ui::Image>(true);
            if (images.empty()) continue;
            images.back()->icon = skillSprites[face];
            // With a single image, front and back are the same object, and the face itself would
            // be tinted.
            if (images.size() >= 2 && face < skillColors.size()) images.front()->color = skillColors[face];
        }
    }
}

void AbilitiesUpgradeScreen::Show(bool visible) {
    gameObject().SetActive(visible);
}

bool AbilitiesUpgradeScreen::Shown() const {
    return gameObject().activeInHierarchy();
}

UpgradeButton* AbilitiesUpgradeScreen::Draw() {
    if (availableList.empty()) return nullptr;
    const int i = engine::GetRandom().Range(0, static_cast<int>(availableList.size()));
    UpgradeButton* card = availableList[static_cast<size_t>(i)].Get();
    // Removing the drawn card keeps it from appearing twice in one offer.
    availableList.erase(availableList.begin() + i);
    return card;
}

void AbilitiesUpgradeScreen::Set() {
    // A call while the screen is open is ignored, so the cards are not drawn again in the middle
    // of an offer.
    if (opened) return;
    opened = true;
    Show(true);
    engine::GetTime().timeScale = kSlowScale;

    auto& tweens = engine::Tweens();
    if (engine::ui::Image* bg = BG.Get()) {
        // The callback holds a Ref and tests it on each step, because the image may be gone before
        // the fade ends.
        engine::Ref<engine::ui::Image> image(bg);
        bg->color.a = 0;
        tweens.Value(bg->color, engine::Color(0, 0, 0, 0.95f), kFadeTime,
                     [image](const engine::Color& c) {
                         if (image) image->color = c;
                     })
            .SetTarget(bg);
    }

    work = true;
    // Cards from the last offer may still be active, so all are hidden before the new ones are
    // shown.
    for (const auto& card : list) ShowCard(card, false);
    offered_.clear();
    const engine::Vector2 rest[2] = {pos1, pos2};
    for (const engine::Vector2& at : rest) {
        UpgradeButton* card = Draw();
        // With fewer than two cards in the pool, the remaining places stay empty.
        if (!card) break;
        offered_.emplace_back(card);
        ShowCard(offered_.back(), true);
        engine::ui::RectTransform* rect = card->rect.Get();
        if (!rect) continue;
        // Starts the card away from its resting place by kRollHeight; the tween below brings it
        // back to the exact position.
        rect->anchoredPosition = at + engine::Vector2(0, kRollHeight);
        engine::Ref<engine::ui::RectTransform> moving(rect);
        tweens
            .Value(engine::Vector3(rect->anchoredPosition.x, rect->anchoredPosition.y, 0),
                   engine::Vector3(at.x, at.y, 0), kRollTime,
                   [moving](const engine::Vector3& p) {
                       if (moving) moving->anchoredPosition = {p.x, p.y};
                   })
            .SetEase(engine::Ease::OutCubic)
            .SetTarget(rect);
    }
    // The next offer draws from the abilities not shown this time.
    availableList = list;
    // With five cards and two on offer, three remain for the next draw. Since the pool is rebuilt
    // from list each time, a card sits out one offer and can then return.
    std::erase_if(availableList, [this](const engine::Ref<UpgradeButton>& b) {
        return std::find(offered_.begin(), offered_.end(), b) != offered_.end();
    });

    engine::Ref<AbilitiesUpgradeScreen> self(this);
    // Uses the same duration as the cards' roll, so time is frozen when they come to rest rather
    // than while they move.
    tweens.DelayedCall(kRollTime, [self] {
        if (self) self->EndShow();
    });
}

void AbilitiesUpgradeScreen::EndShow() {
    work = false;
    engine::GetTime().timeScale = 0;
}

SG_TYPE(AbilitiesUpgradeScreen, engine::Component) {
    SG_FIELD(stamp, engine::kFieldRequired);
    SG_FIELD(vortex, engine::kFieldRequired);
    SG_FIELD(aura, engine::kFieldRequired);
    SG_FIELD(vamp);
    SG_FIELD(dodge, engine::kFieldRequired);
    SG_FIELD(crit, engine::kFieldRequired);
    SG_FIELD(BG, engine::kFieldRequired);
    SG_FIELD(enter);
    SG_FIELD(pos1);
    SG_FIELD(pos2);
    SG_FIELD(SkillImage);
    SG_FIELD(skillSprites);
    SG_FIELD(skillColors);
    SG_FIELD(work, engine::kFieldTransient);
    SG_FIELD(opened, engine::kFieldTransient);
    SG_FIELD(availableList, engine::kFieldTransient);
    SG_FIELD(list, engine::kFieldTransient);
}

}  // namespace Vornel
