#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/Doll.h"

namespace engine {
class ResourceStore;
}

namespace figurio::test {

// Records of shipped assets that dress a doll in every family, with each id slot naming an
// asset that the gender's default doll does not wear, so a slot that falls back to the
// default is seen. The eyebrow colour and the mouth fit the skin, so the skin's own fix-ups
// have nothing to change.
class DressedRecord {
public:
    // A record's id fields by name, each with the path of the asset it names.
    using Slots = std::map<std::string, std::string, std::less<>>;

    // Every id slot set; the female wears a hat, the male a hat and a beard.
    static Slots SlotsOf(Doll::Gender pGender);
    // The record of pSlots (ids looked up in pStore), its free values away from their defaults,
    // and a name and an id so that it saves without asking.
    static Doll Make(Doll::Gender pGender, const Slots& pSlots, engine::ResourceStore& pStore);
    static Doll Of(Doll::Gender pGender, engine::ResourceStore& pStore) { return Make(pGender, SlotsOf(pGender), pStore); }
    // The id of the shipped asset at pPath; the test fails when there is none.
    static std::string IdOf(engine::ResourceStore& pStore, std::string_view pPath);
    // Sets the id field pField of pRecord; the test fails for an unknown field.
    static void SetSlot(Doll& pRecord, std::string_view pField, const std::string& pId);
    // The id field pField of pRecord.
    static std::string Slot(const Doll& pRecord, std::string_view pField);
};

}  // namespace figurio::test
