#pragma once
// A D-Bus session bus of the benchmark's own, as every desktop session has
// one: the programs it starts talk to it instead of each forking a bus
// launcher of its own, and nothing reaches the user's session.

#include <QProcessEnvironment>
#include <QString>

// The address of the private bus, started on the first call and ended when
// the process exits; empty when dbus-daemon is not installed or fails. The
// bus, and the services it starts for its clients (the accessibility bus),
// run in the first call's environment: a home of their own.
QString PrivateSessionBusAddress(const QProcessEnvironment& environment);
