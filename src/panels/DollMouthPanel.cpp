/*
 * Offers the mouths that fit the doll's gender and skin, decorates their buttons and draws the
 * chosen one on the stage. Male dolls' mouths without a skin list get a button composed from
 * detail pictures; the others show an icon. Drawing a mouth on a female doll records its position
 * in _mouthCounter, and FixMouthColor uses that number to find the counterpart after a skin
 * change. A male doll keeps its mouth at that point and has its layers tinted again.
 */
#include "panels/DollMouthPanel.h"

#include "data/DollMouthColorScriptableObject.h"
#include "editor/ScrollingSystem.h"
#include "panels/DollMouthButton.h"
#include "panels/SkinVariants.h"

namespace figurio {
namespace {
// The order gives MaleLayer's index its meaning: index 2 yields the layer name
// "MaleMouthHighlights". Reordering the names changes which layer callers receive.
constexpr const char* MALE_LAYER_NAMES[6] = {"Darker", "Outlines", "Highlights", "Shadows", "Main", "Black"};
}  // namespace

DollMouthPanel::DollMouthPanel()
    // The icon or the drawn male mouth is put on by DecorateButton.
    : FeaturePanel({RESOURCES_FOLDER_PATH, {&DollScriptableObject::Mouth, &DollScriptableObject::SetMouth, &Doll::MouthID},
                    nullptr, DollButtonBox::ShadowType::eight, -1, true, {StageDresser::Family::Mouth}}) {}

// Old buttons are taken off the scrolling list before the base class sets the panel up, so that
// leftovers do not mix with the new ones.
void DollMouthPanel::Initialize() {
    if (ScrollingSystem* scrolling = Scrolling()) {
        scrolling->RemoveButtons();
    }
    FeaturePanel::Initialize();
}

void DollMouthPanel::AddButtons() {
    _buttonCounter = 0;
    FeaturePanel::AddButtons();
}

void DollMouthPanel::Exit() {
    _buttonCounter = 0;
    FeaturePanel::Exit();
}

// Skins are compared by pointer, so a mouth must refer to the same skin object that the doll
// holds. There is no break after a match: a mouth naming that skin twice is listed twice.
DollMouthPanel::List DollMouthPanel::ListedAssets() const {
    const DollScriptableObject* doll = CurrentDoll();
    const SkinScriptableObject* skin = doll ? doll->Skin().Get() : nullptr;
    List listed;
    for (const auto& mouth : _assets) {
        if (!FitsDollGender(*mouth)) {
            continue;
        }
        if (mouth->CompatibleSkins().empty()) {
            listed.push_back(mouth);
            continue;
        }
        for (const auto& compatible : mouth->CompatibleSkins()) {
            if (compatible.Get() == skin) {
                listed.push_back(mouth);
            }
        }
    }
    return listed;
}

// Both conditions matter: a male doll's mouth that has a skin list still gets the plain icon
// button.
bool DollMouthPanel::UsesDetailButton(const MouthScriptableObject& pMouth) const {
    const DollScriptableObject* doll = CurrentDoll();
    return doll && doll->DollGender() == Doll::Gender::Male && pMouth.CompatibleSkins().empty();
}

const engine::GameObject* DollMouthPanel::ButtonTemplate(const MouthScriptableObject& pMouth) const {
    return UsesDetailButton(pMouth) ? _detailMouthButton : nullptr;
}

void DollMouthPanel::DecorateButton(DollButtonBox& pBox, const MouthScriptableObject& pMouth, int pIndex) {
    // The index counts from zero, so after the button with index 4 the counter reads 5.
    _buttonCounter = pIndex + 1;
    if (!UsesDetailButton(pMouth)) {
        SetButtonPicture(pBox, pMouth.MouthIcon().Get());
        return;
    }
    // A male mouth button draws the mouth from its details in the skin's mouth colours, on a
    // disc of the skin's mouth colour.
    const DollScriptableObject* doll = CurrentDoll();
    const SkinScriptableObject* skin = doll ? doll->Skin().Get() : nullptr;
    const DollMouthColorScriptableObject* colours = skin ? skin->MouthColor().Get() : nullptr;
    if (engine::Image* picture = pBox.ButtonImage(); picture && colours) {
        picture->SetColor(colours->Circle());
    }
    // The cast fails when the button was built from a template without a DollMouthButton; the disc
    // is still coloured, but the details are skipped.
    if (auto* detail = dynamic_cast<DollMouthButton*>(&pBox)) {
        const std::pair<engine::Image*, const engine::SpriteRef*> parts[] = {
            {detail->Black(), &pMouth.DetailMouthBlack()},   {detail->Main(), &pMouth.DetailMouthMain()},
            {detail->Shadows(), &pMouth.DetailMouthShadows()}, {detail->Highlights(), &pMouth.DetailMouthHighlights()},
            {detail->Outlines(), &pMouth.DetailMouthOutlines()}, {detail->Darker(), &pMouth.DetailMouthDarker()},
        };
        for (const auto& [image, sprite] : parts) {
            if (image) {
                image->SetSprite(sprite->Get());
                // A mouth may lack some details. The image of a missing sprite is switched off,
                // and one with a sprite is switched on explicitly.
                image->SetEnabled(static_cast<bool>(*sprite));
            }
        }
        // Without mouth colours the sprites are still set, and the images keep the tints they
        // already have.
        if (colours) {
            const std::pair<engine::Image*, engine::Color> tints[] = {
                {detail->Black(), colours->Black()},       {detail->Main(), colours->Main()},
                {detail->Shadows(), colours->Shadows()},   {detail->Highlights(), colours->Highlights()},
                {detail->Outlines(), colours->Outlines()}, {detail->Darker(), colours->Darker()},
            };
            for (const auto& [image, colour] : tints) {
                if (image) {
                    image->SetColor(colour);
                }
            }
        }
    }
    if (engine::Image* picture = pBox.ButtonImage()) {
        picture->SetNativeSize();
        picture->Transform().SetLocalPosition({0.5f, 0.5f, 0});
        picture->SetPreserveAspect(true);
    }
}

void DollMouthPanel::Draw(MouthScriptableObject& pMouth) {
    StageDresser* dresser = Dresser();
    const DollScriptableObject* doll = CurrentDoll();
    if (!dresser || !doll || !doll->Skin()) {
        return;
    }
    dresser->Mouth(pMouth, *doll->Skin());
    // The position is recorded for female dolls because FixMouthColor reads it in its female
    // branch alone.
    if (doll->DollGender() == Doll::Gender::Female) {
        _mouthCounter = FindMouthCounter(&pMouth);
    }
}

engine::Image* DollMouthPanel::FemaleMouthImage() const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Layer("FemaleMouth") : nullptr;
}

// The index goes straight into MALE_LAYER_NAMES, so it must lie between 0 and 5.
engine::Image* DollMouthPanel::MaleLayer(int pIndex) const {
    StageDresser* dresser = Dresser();
    return dresser ? dresser->Layer(std::string("MaleMouth") + MALE_LAYER_NAMES[pIndex]) : nullptr;
}

int DollMouthPanel::FindMouthCounter(const MouthScriptableObject* pDollMouth) {
    const DollScriptableObject* doll = CurrentDoll();
    return SkinVariants::Position(_assets, pDollMouth, doll ? doll->Skin().Get() : nullptr, "Current mouth number: ");
}

// A doll without a mouth also goes to FixMouthColor, so a female doll can receive one here from
// the remembered position.
void DollMouthPanel::FollowSkin() {
    const DollScriptableObject* doll = CurrentDoll();
    if (doll && (!doll->Mouth() || !SkinVariants::CheckColorSkinCompatibility(doll->Mouth()->CompatibleSkins(), doll->Skin().Get()))) {
        FixMouthColor();
    }
}

void DollMouthPanel::FixMouthColor() {
    const DollScriptableObject* doll = CurrentDoll();
    if (!doll) {
        return;
    }
    const SkinScriptableObject* skin = doll->Skin().Get();
    if (doll->DollGender() == Doll::Gender::Female) {
        // The list is read again before the lookup and replaces _assets, so a list given through
        // SetMouthsList survives this step only if the reloader returns it.
        _assets = _reloadList ? _reloadList() : LoadList<MouthScriptableObject>(RESOURCES_FOLDER_PATH);
        // If _mouthCounter is 3, position 3 is looked up for the new skin. When nothing is found
        // there, the doll keeps its current mouth.
        if (auto mouth = SkinVariants::AtPosition(_assets, _mouthCounter, skin)) {
            LoadFeature(mouth);
        }
        return;
    }
    if (StageDresser* dresser = Dresser(); dresser && skin) {
        dresser->MouthColors(*skin);
    }
}

}  // namespace figurio
