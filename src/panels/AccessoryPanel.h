#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/FeaturePanel.h"

namespace figurio {

// A feature panel whose feature comes in types, each listing its colour variants (glasses,
// necklaces, earrings). The doll wears a variant; the panel shows one button per type, which
// puts on the type's first variant, and the colours panel offers the variants of the type worn
// last (the current type).
template <class Type, class Variant>
class AccessoryPanel : public FeaturePanel<Variant> {
public:
    using Base = FeaturePanel<Variant>;
    using typename Base::AssetPtr;
    using typename Base::List;
    using FeaturePtr = DollEditPanel::FeaturePtr;
    using TypePtr = std::shared_ptr<Type>;
    using Types = std::vector<TypePtr>;
    using VariantsOf = const std::vector<engine::AssetRef<Variant>>& (Type::*)() const;

    // pTypeTrace starts the trace line naming the type a variant was found in.
    AccessoryPanel(typename Base::Family pFamily, VariantsOf pVariants, std::string_view pTypeTrace)
        : Base(std::move(pFamily)), _variantsOf(pVariants), _typeTrace(pTypeTrace) {}

    // The types in list order; their variants, type by type, are the panel's assets, so a
    // lookup by id finds the first match of the first type that has one.
    const Types& TypeList() const { return _types; }
    void SetTypeList(Types pTypes) {
        _types = std::move(pTypes);
        List variants;
        for (const TypePtr& type : _types) {
            if (!type) {
                continue;
            }
            for (const auto& variant : ((*type).*_variantsOf)()) {
                if (variant) {
                    variants.push_back(variant.Shared());
                }
            }
        }
        this->SetAssets(std::move(variants));
    }
    const TypePtr& CurrentType() const { return _currentType; }

    // A variant marks its type's button, which stands for the type's first variant.
    void SetCurrentSelectedButton() override {
        const FeaturePtr worn = this->_currentSelectedDollFeature;
        if (auto variant = std::dynamic_pointer_cast<Variant>(worn)) {
            if (const TypePtr type = TypeOf(*variant)) {
                this->_currentSelectedDollFeature = FirstVariant(*type);
            }
        }
        DollEditPanel::SetCurrentSelectedButton();
        this->_currentSelectedDollFeature = worn;
    }

protected:
    void Awake() override {
        // The types are the folder's assets; the base would load variants from it.
        DollEditPanel::Awake();
        SetTypeList(DollEditPanel::LoadList<Type>(this->Descriptor().folder));
    }

    // One button per type that fits the doll's gender, standing for its first variant.
    List ListedAssets() const override {
        List listed;
        for (const TypePtr& type : _types) {
            if (!type || !this->FitsDollGender(*type)) {
                continue;
            }
            if (AssetPtr first = FirstVariant(*type)) {
                listed.push_back(std::move(first));
            }
        }
        return listed;
    }

    // The first type whose variants hold pVariant becomes the current type; a variant of no
    // type leaves it as it is.
    void FindCurrentType(const Variant& pVariant) {
        if (TypePtr type = TypeOf(pVariant)) {
            _currentType = std::move(type);
            engine::Log(_typeTrace + FeatureLabel(_currentType.get()));
        }
    }
    // The first type whose variants hold pVariant, or none.
    TypePtr TypeOf(const Variant& pVariant) const {
        for (const TypePtr& type : _types) {
            if (!type) {
                continue;
            }
            for (const auto& variant : ((*type).*_variantsOf)()) {
                if (variant.Get() == &pVariant) {
                    return type;
                }
            }
        }
        return nullptr;
    }

    // The current type's variants that fit the doll's gender, in order.
    List CurrentVariants() const {
        List variants;
        if (!_currentType) {
            return variants;
        }
        for (const auto& variant : ((*_currentType).*_variantsOf)()) {
            if (variant && this->FitsDollGender(*variant)) {
                variants.push_back(variant.Shared());
            }
        }
        return variants;
    }

    // Whether pVariant is the first variant of the first type of the whole list.
    bool IsOfFirstType(const Variant& pVariant) const {
        const AssetPtr first = _types.empty() || !_types.front() ? nullptr : FirstVariant(*_types.front());
        return first.get() == &pVariant;
    }

    // A colours-panel choice of a variant puts it on, as a type button does with its first.
    void ChooseVariant(const FeaturePtr& pVariant) { this->LoadFeature(pVariant); }

    // The colours panel's row of the current type's variants: on a female doll each shows its
    // own icon; on a male doll the panel's swatch tinted with the variant's colour.
    template <class Icon, class Tint>
    ColorOffer::Row VariantRow(Icon pIcon, Tint pTint) {
        ColorOffer::Row row;
        const DollScriptableObject* doll = this->CurrentDoll();
        const bool male = doll && doll->DollGender() == Doll::Gender::Male;
        for (const AssetPtr& variant : CurrentVariants()) {
            if (male) {
                row.swatches.push_back({variant, this->ColorButtonIcon(), pTint(*variant)});
            } else {
                row.swatches.push_back({variant, pIcon(*variant).Get(), engine::Color::White()});
            }
        }
        row.marked = this->Current().get();
        row.choose = DollEditPanel::ChoiceFor<AccessoryPanel>(*this, &AccessoryPanel::ChooseVariant);
        return row;
    }

private:
    AssetPtr FirstVariant(const Type& pType) const {
        const auto& variants = (pType.*_variantsOf)();
        return variants.empty() ? nullptr : variants.front().Shared();
    }

    VariantsOf _variantsOf;
    std::string _typeTrace;
    Types _types;
    TypePtr _currentType;
};

}  // namespace figurio
