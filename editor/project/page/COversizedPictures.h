#pragma once
// Warns, in a page's compile, of every picture the engine cannot hold: an object larger
// than a picture may be (its pictures are not made, and it compiles without them), and
// every picture file the page or an object names whose header declares such a size (it
// is not loaded). Each line follows the page's own line, so a double click finds it.

#include <filesystem>

class CPage;
class CSelectable;
struct CPageCompileContext;

class COversizedPictures {
public:
    static void Report(const CPage& page, CPageCompileContext& context);

private:
    static void ReportFiles(const CSelectable& owner, const CPage& page, CPageCompileContext& context);
};
