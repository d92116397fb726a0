#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace figurio {

// The orders the home list offers, and the one the person chose last, kept in the preference
// store (AppPreferences::DOLL_LIST_ORDER) so the list opens as it was left.
class DollListOrder {
public:
    // Stored as these numbers; a number the app does not know means the first.
    enum class Kind { NewestFirst = 0, OldestFirst = 1, NameAToZ = 2 };

    // What the list needs of a card to place it.
    struct Card {
        // Its place among the records newest first.
        size_t age = 0;
        // Its name folded for search (engine::TextFolding), which also orders names.
        std::string foldedName;
    };

    static Kind Stored();
    static void Store(Kind pKind);
    // The order the sort button goes to next, round the three.
    static Kind Next(Kind pKind);
    // What the sort button says.
    static const char* Label(Kind pKind);
    // The cards' indices in the order they show; equal names keep newest first.
    static std::vector<size_t> Arrange(const std::vector<Card>& pCards, Kind pKind);
};

}  // namespace figurio
