#pragma once
// TempFolder: an empty folder of a test's own under the system's temporary folder, named by the process
// and the test so tests running side by side never share one, and removed with all it holds when it
// goes. A fixture declares it before what writes into it (an engine and its store), so that goes first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace snowbridge::testing {

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix) : path_(Make(prefix)) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    static std::filesystem::path Make(const std::string& prefix) {
        std::string name = std::to_string(::getpid());
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            name += std::string("_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        const std::filesystem::path p = std::filesystem::temp_directory_path() / (prefix + "_" + name);
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p;
    }

    std::filesystem::path path_;
};

}  // namespace snowbridge::testing
