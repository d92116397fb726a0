#pragma once

#include <string>
#include <utility>

#include "engine/resources/DataAsset.h"

namespace figurio {

// Base of every feature asset: a stable id that records store, gender flags, a name from
// which picture paths are built, and a few flags every panel reads.
class DollFeatureScriptableObject : public engine::DataAsset {
public:
    const std::string& ScriptableID() const { return _scriptableID; }
    void SetScriptableID(std::string pValue) { _scriptableID = std::move(pValue); }
    bool FemaleObject() const { return _femaleObject; }
    void SetFemaleObject(bool pValue) { _femaleObject = pValue; }
    bool MaleObject() const { return _maleObject; }
    void SetMaleObject(bool pValue) { _maleObject = pValue; }
    // The feature's own name, from which the path rules build picture paths. It hides the
    // data asset's Name (the file stem); ObjectName reaches that one.
    const std::string& Name() const { return _name; }
    void SetName(std::string pValue) { _name = std::move(pValue); }
    const std::string& ObjectName() const { return engine::DataAsset::Name(); }
    void SetObjectName(std::string pValue) { engine::DataAsset::SetName(std::move(pValue)); }
    const std::string& Description() const { return _description; }
    void SetDescription(std::string pValue) { _description = std::move(pValue); }
    bool Coloreable() const { return _coloreable; }
    void SetColoreable(bool pValue) { _coloreable = pValue; }
    bool DontShow() const { return _dontShow; }
    void SetDontShow(bool pValue) { _dontShow = pValue; }
    bool UseLegacyNaming() const { return _useLegacyNaming; }
    void SetUseLegacyNaming(bool pValue) { _useLegacyNaming = pValue; }

    // Fills the kind's path fields from its name; kinds without path rules keep this.
    virtual void SetObjectsStrings() {}

    template <class V>
    void VisitFields(V& v) {
        v("_scriptableID", _scriptableID);
        v("_femaleObject", _femaleObject);
        v("_maleObject", _maleObject);
        v("_name", _name);
        v("_description", _description);
        v("_coloreable", _coloreable);
        v("_dontShow", _dontShow);
        v("_useLegacyNaming", _useLegacyNaming);
    }

private:
    std::string _scriptableID;
    bool _femaleObject = true;
    bool _maleObject = false;
    std::string _name;
    std::string _description;
    bool _coloreable = false;
    bool _dontShow = false;
    bool _useLegacyNaming = false;
};

}  // namespace figurio
