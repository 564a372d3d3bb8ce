#include "explain/account.h"

namespace kav::explain {

void Account::Start(std::int32_t width, std::int32_t height, std::int64_t fileBytes,
                    std::int32_t block, const std::vector<std::string>& keys) {
    *this = Account{};
    this->width = width;
    this->height = height;
    this->fileBytes = fileBytes;
    grid = BlockGrid(width, height, block, std::int32_t(keys.size()));
    for (const std::string& key : keys) parts.push_back({key, 0});
}

double Account::PartsTotal() const {
    double total = 0;
    for (const Part& part : parts) total += part.bits;
    return total;
}

}  // namespace kav::explain
