#include "support/basics.h"

#include "platform/conversions.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace vatrel {

void PrintTo(Currency amount, std::ostream* out) {
    *out << NumeroInTesto(amount);
}

void PrintTo(Date date, std::ostream* out) {
    *out << date.text();
}

void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.isNull() ? "NULL" : value.text()) << " (type " << value.variant().index() << ")";
}

void PrintTo(const CodiceConto& account, std::ostream* out) {
    *out << account.testo();
}

} // namespace vatrel

namespace vatrel::testing {

Date operator""_date(const char* text, std::size_t length) {
    return InData({text, length}).value();
}

int errorOf(const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const Error& error) {
        return error.number();
    }
}

EnvironmentVariable::EnvironmentVariable(std::string name, const std::string& value)
    : name_{std::move(name)} {
    if (const char* before = std::getenv(name_.c_str()))
        before_ = before;
    ::setenv(name_.c_str(), value.c_str(), 1);
}

EnvironmentVariable::~EnvironmentVariable() {
    if (before_)
        ::setenv(name_.c_str(), before_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "vatrel-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error{"cannot make " + pattern};
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::write(const std::string& name, std::string_view content) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    if (!(std::ofstream{file, std::ios::binary} << content << std::flush))
        throw std::runtime_error{"cannot write " + file.string()};
    return file;
}

std::string TemporaryFolder::read(const std::string& name) const {
    std::ostringstream content;
    content << std::ifstream{path_ / name, std::ios::binary}.rdbuf();
    return content.str();
}

std::filesystem::path sourcePath(std::string_view relative) {
    return std::filesystem::path{VATREL_SOURCE_DIR} / relative;
}

} // namespace vatrel::testing
