#pragma once
// Under LeakSanitizer only: the GL driver's own allocations that it never frees are reported at exit,
// after the driver has been unloaded, so the report cannot name it and no suppression can match it.
// Holding the driver's modules loaded until exit lets the suppression file name them exactly.

namespace rd {

/// Marks the loaded Mesa driver modules never to be unloaded; does nothing outside sanitizer builds.
/// Call once a GL context exists (the driver is loaded then).
void holdGlDriverForLeakReports();

} // namespace rd
