#pragma once
// How `kav explain` writes an account: a table of its parts and what explains the technique
// (text), or one JSON object for scripts.
#include <string>

#include "explain/explain.h"

namespace kav::cli {

std::string ExplainText(const explain::Options& options, const explain::Account& account);
std::string ExplainJson(const explain::Options& options, const explain::Account& account);

}  // namespace kav::cli
