/*
 * Starts an account for one file, checking its size before anything is reset, and totals the bits
 * of its parts.
 */
#include "explain/account.h"

#include <algorithm>

#include "explain/messages.h"

namespace kav::explain {

Status Account::Start(std::int32_t width, std::int32_t height, std::int64_t fileBytes,
                      std::int32_t block, const std::vector<std::string>& keys) {
    const std::int64_t blocks =
        ((std::int64_t(width) + block - 1) / block) * ((std::int64_t(height) + block - 1) / block);
    // At least two values count per block: 1000 x 1000 pixels in blocks of 1 with 17 keys give
    // 17,000,000 values, above 2^24, so the call is refused.
    if (blocks * std::max<std::int64_t>(std::int64_t(keys.size()), 2) > kMaxGridValues)
        return Status::Failure(StatusKind::Unsupported, msg::kBlocksTooSmall);
    *this = Account{};
    this->width = width;
    this->height = height;
    this->fileBytes = fileBytes;
    grid = BlockGrid(width, height, block, std::int32_t(keys.size()));
    for (const std::string& key : keys) parts.push_back({key, 0});
    return {};
}

double Account::PartsTotal() const {
    double total = 0;
    for (const Part& part : parts) total += part.bits;
    return total;
}

}  // namespace kav::explain
