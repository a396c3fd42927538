#pragma once

#include "platform/error.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// An environment, connection or statement handle of the ODBC driver manager.
class OdbcHandle {
public:
    OdbcHandle(SQLSMALLINT type, const OdbcHandle* parent);

    SQLHANDLE get() const { return handle_.get(); }

    /// Raises what the driver has to say, unless the call on this handle went well.
    void check(SQLRETURN outcome) const;

private:
    struct Free {
        SQLSMALLINT type;
        void operator()(SQLHANDLE handle) const { SQLFreeHandle(type, handle); }
    };

    std::unique_ptr<void, Free> handle_;
    SQLHANDLE connection_ = nullptr; ///< a statement's
};

/// An environment handle for ODBC 3.
OdbcHandle newEnvironment();

/// A number handed to the driver where it takes a pointer, as its attributes are.
inline SQLPOINTER asAttribute(std::uintptr_t number) {
    return reinterpret_cast<SQLPOINTER>(number); // NOLINT(performance-no-int-to-ptr): ODBC's way
}

/// Texts travel as UTF-16: the driver takes narrow ones to be in the process locale's encoding.
using WideText = std::vector<SQLWCHAR>;

/// A text that is not UTF-8, or holds a NUL, raises error 13.
WideText toWide(std::string_view text);
std::string fromWide(std::span<const SQLWCHAR> text);

} // namespace vatrel
