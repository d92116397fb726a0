#pragma once

namespace figurio {

// How the editor's load turns the id a record stores for a feature slot into one of the
// assets its panel has loaded. Ids are compared as exact strings (FeatureLookup).
struct DollSlotLookup {
    // Which asset with the id the slot takes.
    enum class Match {
        First,    // the first in list order
        Last,     // the last: the whole list is walked
        Variant,  // the list holds types: type by type and, within a type, variant by variant; the first
    };
    // What the slot takes when no asset has the id.
    enum class Miss {
        None,      // no asset
        Fallback,  // the panel's fallback entry: its default or empty asset
        Keep,      // the asset the slot held before the load
    };

    Match match = Match::First;
    Miss miss = Miss::None;
    // A doll that is not male takes the fallback entry without a lookup (the beard's slots).
    bool maleOnly = false;
    // Once every slot is filled, the slot takes the default doll's asset if it still has none.
    bool defaultDollFills = false;
};

}  // namespace figurio
