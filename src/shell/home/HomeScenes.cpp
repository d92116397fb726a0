/*
 * Sets up the home screen in two steps. First the component types that its prefabs name go into
 * the engine's registry, then the list prefab is loaded, instantiated and given what it cannot
 * hold itself: the template dolls, the store page address and the frame-rate setting. Registration
 * has to come before the build, because the prefab refers to its components by type. A prefab that
 * fails to load is logged and leaves no home screen; a component missing from the instance only
 * skips its own binding.
 */
#include "shell/home/HomeScenes.h"

#include "data/DollScriptableObject.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputLimitHint.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBlur.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shell/core/AppSettings.h"
#include "shell/home/DollAvatarButton.h"
#include "shell/home/DollAvatarButtonLoaded.h"
#include "shell/home/DollAvatarButtonNew.h"
#include "shell/home/DollListManager.h"
#include "shell/home/DollListPopulator.h"
#include "shell/options/OptionsScreen.h"
#include "shell/saved/DollEditManager.h"
#include "shell/saved/ShareSheet.h"
#include "shell/widgets/DollRateManager.h"
#include "shell/widgets/DownloadObbExample.h"
#include "shell/widgets/FPSDisplay.h"
#include "shell/widgets/RoundedPanel.h"
#include "shell/widgets/SafeArea.h"
#include "shell/widgets/Touchable.h"
#include "shell/widgets/backgroundTutorial.h"

namespace figurio {

// A component newly placed in a home prefab needs its line here as well, the engine's elements
// first and the app's own after them.
void HomeScenes::RegisterTypes() {
    // The engine's own elements the home prefabs name, kept in the link by naming them here.
    engine::ComponentRegistry::Register<engine::BackKeyTarget>();
    engine::ComponentRegistry::Register<engine::Button>();
    engine::ComponentRegistry::Register<engine::Canvas>();
    engine::ComponentRegistry::Register<engine::GridLayoutGroup>();
    engine::ComponentRegistry::Register<engine::Image>();
    engine::ComponentRegistry::Register<engine::InputField>();
    engine::ComponentRegistry::Register<engine::InputLimitHint>();
    engine::ComponentRegistry::Register<engine::Mask>();
    engine::ComponentRegistry::Register<engine::RectMask2D>();
    engine::ComponentRegistry::Register<engine::ScrollRect>();
    engine::ComponentRegistry::Register<engine::Slider>();
    engine::ComponentRegistry::Register<engine::Text>();
    engine::ComponentRegistry::Register<engine::UiBlur>();
    engine::ComponentRegistry::Register<engine::VerticalLayoutGroup>();
    // From here on the types are the app's own widgets, managers and buttons rather than engine
    // elements.
    engine::ComponentRegistry::Register<DollAvatarButton>();
    engine::ComponentRegistry::Register<DollAvatarButtonLoaded>();
    engine::ComponentRegistry::Register<DollAvatarButtonNew>();
    engine::ComponentRegistry::Register<DollListManager>();
    engine::ComponentRegistry::Register<DollListPopulator>();
    engine::ComponentRegistry::Register<DollEditManager>();
    engine::ComponentRegistry::Register<ShareSheet>();
    engine::ComponentRegistry::Register<OptionsScreen>();
    engine::ComponentRegistry::Register<DollRateManager>();
    engine::ComponentRegistry::Register<DownloadObbExample>();
    engine::ComponentRegistry::Register<FPSDisplay>();
    engine::ComponentRegistry::Register<RoundedPanel>();
    engine::ComponentRegistry::Register<SafeArea>();
    engine::ComponentRegistry::Register<Touchable>();
    engine::ComponentRegistry::Register<backgroundTutorial>();
}

// Everything is bound on the fresh instance, so building again starts from the prefab and the
// current settings, not from an earlier screen.
void HomeScenes::BuildDollList(engine::Scene&) {
    // The load is checked before anything else is fetched: on an error the message is logged and
    // the method returns with nothing instantiated.
    auto prefab = engine::ResourceStore::Shared().LoadPrefab(LIST_PREFAB);
    if (prefab.IsError()) {
        engine::LogError("Home screen not loaded: " + prefab.GetError().message);
        return;
    }
    engine::GameObject* screen = prefab.Value()->Instantiate();
    engine::ResourceStore& store = engine::ResourceStore::Shared();
    // Both templates are loaded once up front because the female one is used twice, by the list
    // manager and by the new-doll button below.
    auto femaleTemplate = store.Load<DollScriptableObject>(FEMALE_TEMPLATE);
    auto maleTemplate = store.Load<DollScriptableObject>(MALE_TEMPLATE);
    if (auto* manager = screen->GetComponent<DollListManager>()) {
        manager->SetTemplates(femaleTemplate, maleTemplate);
        manager->SetStorePageUrl(AppSettings::Current().StorePageUrl());
    }
    // The button starts on the female template, while the two default dolls are handed over as a
    // pair, female first; swapping the arguments would swap the dolls.
    if (auto* newButton = screen->GetComponentInChildren<DollAvatarButtonNew>(true)) {
        newButton->SetScriptableDoll(femaleTemplate);
        newButton->SetDefaultDolls(store.Load<DollScriptableObject>(FEMALE_DEFAULT),
                                   store.Load<DollScriptableObject>(MALE_DEFAULT));
    }
    // The setting is read once, at build time, so this code does not carry a later change to a
    // screen that already stands.
    if (auto* fps = screen->GetComponentInChildren<FPSDisplay>(true)) {
        fps->SetShown(AppSettings::Current().ShowFps());
    }
}

}  // namespace figurio
