#include "desktop/sessione_ts.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace vatrel {
namespace {

bool isRemoteDesktop() {
    // A remote-desktop server marks its sessions; any other remote display has a host in its name.
    const auto marks = {"XRDP_SESSION", "X2GO_SESSION", "VNCDESKTOP"};
    if (std::ranges::any_of(marks, qEnvironmentVariableIsSet))
        return true;
    const QString host = qEnvironmentVariable("DISPLAY").section(':', 0, 0);
    return !host.isEmpty() && host != "unix" && !host.startsWith('/');
}

} // namespace

int SessioneTS() {
    if (!isRemoteDesktop())
        return 0;
    // The login manager writes the number alone or after a letter: "12", "c12".
    return qEnvironmentVariable("XDG_SESSION_ID").remove(QRegularExpression{"^\\D+"}).toInt();
}

} // namespace vatrel
