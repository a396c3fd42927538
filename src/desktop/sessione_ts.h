#pragma once

namespace vatrel {

/// The number of the login session when it is a remote desktop, else 0.
int SessioneTS();

} // namespace vatrel
