/*
 * Keeps the chosen list order in the preferences, steps through the three orders, and sorts card
 * indices without moving the cards themselves.
 */
#include "shell/home/DollListOrder.h"

#include <algorithm>
#include <numeric>

#include "shell/core/AppPreferences.h"

namespace figurio {

DollListOrder::Kind DollListOrder::Stored() {
    switch (AppPreferences::GetInt(AppPreferences::DOLL_LIST_ORDER)) {
        case static_cast<int>(Kind::OldestFirst):
            return Kind::OldestFirst;
        case static_cast<int>(Kind::NameAToZ):
            return Kind::NameAToZ;
        // NewestFirst has no case of its own, as its 0 shares the default with numbers that name
        // no order.
        default:
            return Kind::NewestFirst;
    }
}

void DollListOrder::Store(Kind pKind) { AppPreferences::SetInt(AppPreferences::DOLL_LIST_ORDER, static_cast<int>(pKind)); }

DollListOrder::Kind DollListOrder::Next(Kind pKind) {
    switch (pKind) {
        case Kind::NewestFirst:
            return Kind::OldestFirst;
        case Kind::OldestFirst:
            return Kind::NameAToZ;
        case Kind::NameAToZ:
            break;
    }
    return Kind::NewestFirst;
}

const char* DollListOrder::Label(Kind pKind) {
    switch (pKind) {
        case Kind::OldestFirst:
            return "Oldest first";
        case Kind::NameAToZ:
            return "Name A to Z";
        case Kind::NewestFirst:
            break;
    }
    return "Newest first";
}

// Each entry of the result is an index into pCards, at the place where that card shows. For names
// bo, al, bo with ages 0, 1, 2, NameAToZ gives 1, 0, 2 and OldestFirst gives 2, 1, 0.
std::vector<size_t> DollListOrder::Arrange(const std::vector<Card>& pCards, Kind pKind) {
    std::vector<size_t> order(pCards.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The comparison must stay strict, as std::stable_sort requires: of two equal cards, neither
    // comes before the other.
    std::stable_sort(order.begin(), order.end(), [&](size_t pA, size_t pB) {
        const Card& a = pCards[pA];
        const Card& b = pCards[pB];
        switch (pKind) {
            case Kind::OldestFirst:
                return a.age > b.age;
            case Kind::NameAToZ:
                if (a.foldedName != b.foldedName) {
                    return a.foldedName < b.foldedName;
                }
                return a.age < b.age;
            case Kind::NewestFirst:
                break;
        }
        return a.age < b.age;
    });
    return order;
}

}  // namespace figurio
