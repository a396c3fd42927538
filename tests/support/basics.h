#pragma once

#include "platform/codice_conto.h"
#include "platform/currency.h"
#include "platform/date.h"
#include "platform/value.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vatrel {

// How GoogleTest shows our values.
void PrintTo(Currency amount, std::ostream* out);
void PrintTo(Date date, std::ostream* out);
void PrintTo(const Value& value, std::ostream* out);
void PrintTo(const CodiceConto& account, std::ostream* out);

} // namespace vatrel

namespace vatrel::testing {

/// "31/12/2026"_date.
Date operator""_date(const char* text, std::size_t length);

/// The number of the Error that the work raises; 0 when it raises none.
int errorOf(const std::function<void()>& work);

/// A new empty folder, removed with all in it when this object ends.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    /// Writes a file in the folder and gives its path.
    std::string write(const std::string& name, std::string_view content) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

/// Gives an environment variable a value for as long as it lives, then the one it had.
class EnvironmentVariable {
public:
    EnvironmentVariable(std::string name, const std::string& value);
    ~EnvironmentVariable();

    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};

/// A file or folder of the source tree: sourcePath("db/ditta.sql").
std::filesystem::path sourcePath(std::string_view relative);

} // namespace vatrel::testing
