// The leak checker's suppressions for every fuzz binary. Fontconfig and the offscreen platform
// keep their caches until the process ends, and so do the editors' modules with the action
// prototypes and colour engines they registered: ending them from an exit handler would run
// after the statics they use are gone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n"
           "leak:GOVisitorRegistration::GOVisitorRegistration\nleak:GOVCountedStartup\n"
           "leak:GOVEditVisitorsStartup\nleak:GCColorLibraryStartup\n";
}
