// Memory that system libraries keep for the whole life of the process (fontconfig's
// cache, Qt's, GLib's and D-Bus's registries) is no leak of ours. LeakSanitizer would
// report it at exit and turn the exit status of a run that went well into 1, which for
// vx-compile means compile errors. Linked into every program of a sanitized build, the
// test programs included, so a program started by hand and one started by a test judge
// leaks alike.

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libQt6Core\n"
           "leak:libQt6Gui\n"
           "leak:libQt6Widgets\n"
           "leak:libdbus\n"
           "leak:libglib\n";
}
