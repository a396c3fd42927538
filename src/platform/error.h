#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vatrel {

/// Error numbers. They are the suite's own: users quote them to support and callers act on them.
namespace errors {
constexpr int invalidCall = 5;
constexpr int overflow = 6;
constexpr int outOfMemory = 7;
constexpr int outOfRange = 9;
constexpr int divisionByZero = 11;
constexpr int typeMismatch = 13;
constexpr int internal = 51;
constexpr int fileNotFound = 53;
constexpr int endOfFile = 62;
constexpr int fileAccess = 75;
constexpr int notOpen = 91;
constexpr int invalidNull = 94;
constexpr int duplicateElement = 457;
constexpr int menuUnavailable = 462;

constexpr int databaseFailure = 3000; ///< any refusal of the database without a number of its own
constexpr int noCurrentRow = 3021;
constexpr int duplicateKey = 3022;
constexpr int databaseNotFound = 3024;
constexpr int wrongPassword = 3031;
constexpr int loginRejected = 3059;
constexpr int unknownTable = 3078;
constexpr int driverCallFailed = 3146;
constexpr int connectionFailed = 3151;
constexpr int textTooLong = 3163;
constexpr int rowGone = 3167;
constexpr int saveLocked = 3186;
constexpr int rowChanged = 3197;
constexpr int invalidOperation = 3219;
constexpr int databaseBusy = 3260;
constexpr int unknownField = 3265;
constexpr int damagedDatabase = 3343;
} // namespace errors

/// The program's one exception.
class Error : public std::runtime_error {
public:
    Error(int number, const std::string& description, std::string source = {});

    /// The exception being handled, whatever its type. Call it only inside a catch block.
    static Error current();

    int number() const { return number_; }
    std::string description() const { return what(); }
    const std::string& source() const { return source_; }

    /// Another user stored the same key first.
    bool isDuplicateKey() const;

    /// A stored value that cannot be read as its type: no value of it (13) or beyond any (6). It
    /// is a fault of what the record holds, not of the database at work.
    bool isUnreadableValue() const;

private:
    int number_;
    std::string source_;
};

/// The one layout of an error for the user: "Errore(" number "): " text.
std::string TestoErrore(int number, std::string_view text);

/// The same for an exception, followed by " - " and its source when it has one.
std::string TestoErrore(const Error& error);

/// The errors that are raised in many places, with their standard descriptions.
Error overflowError();
Error typeMismatchError(std::string_view offendingText);

} // namespace vatrel
