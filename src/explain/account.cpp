#include "explain/account.h"

#include <algorithm>

namespace kav::explain {

void Account::Start(std::int32_t width, std::int32_t height, std::int64_t fileBytes,
                    std::int32_t block, const std::vector<std::string>& keys) {
    *this = Account{};
    this->width = width;
    this->height = height;
    this->fileBytes = fileBytes;
    grid = BlockGrid(width, height, block);
    for (const std::string& key : keys) parts.push_back({key, 0});
}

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
