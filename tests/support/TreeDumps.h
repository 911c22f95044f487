#pragma once

#include "platform/backend/AccessibleTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Compares a tree's dump with tests/golden/trees/<name>.txt line for line.
// With NUMBRIO_RENEW_GOLDEN=1 it writes the stored dump instead, as the
// golden images are renewed (read it before committing it). A mismatch
// leaves the actual dump in the build tree's golden folder.
inline void expect_tree_dump(const platform::AccessibleTree& tree, const std::string& name)
{
    std::string actual = platform::dump_accessible_tree(tree);
    std::filesystem::path stored = std::filesystem::path(NUMBRIO_SOURCE_DIR) / "tests" / "golden" / "trees"
        / (name + ".txt");
    const char* renew = std::getenv("NUMBRIO_RENEW_GOLDEN");
    if (renew && std::string(renew) == "1") {
        std::filesystem::create_directories(stored.parent_path());
        std::ofstream(stored, std::ios::binary) << actual;
        return;
    }
    std::ifstream file(stored, std::ios::binary);
    ASSERT_TRUE(file.good()) << stored << " is missing; NUMBRIO_RENEW_GOLDEN=1 writes it";
    std::stringstream expected;
    expected << file.rdbuf();
    if (expected.str() == actual)
        return;
    std::filesystem::path folder = std::filesystem::path(NUMBRIO_BINARY_DIR) / "golden";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (name + ".actual.txt"), std::ios::binary) << actual;
    EXPECT_EQ(expected.str(), actual) << name << ": the tree differs from " << stored;
}
