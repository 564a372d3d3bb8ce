#include "explain/account.h"

#include <algorithm>

namespace kav::explain {

double Account::PartsTotal() const {
    double total = 0;
    for (const Part& part : parts) total += part.bits;
    return total;
}

Part& Account::PartFor(const std::string& key) {
    const auto found =
        std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.key == key; });
    if (found != parts.end()) return *found;
    return parts.emplace_back(Part{key, 0});
}

}  // namespace kav::explain
