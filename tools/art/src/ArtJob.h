#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace figurio::art {

// Runs one part's job: loads its renders, evaluates the plane steps in order and writes the
// layers. Returns false with pError set on the first failure.
bool RunJob(const nlohmann::json& pJob, std::string& pError);

// Composes layered cells into one contact sheet picture.
bool RunSheet(const nlohmann::json& pSheet, std::string& pError);

}  // namespace figurio::art
