/*
 * Raises the library's errors, each with the product name as its source. Numbered library errors
 * take their text from the table in LibraryComponent, standard run-time errors need only a number,
 * and file errors are built from an errno value and a path.
 */
#include "LibraryErrors.h"

namespace OutputKelo::Impl {

namespace {

const char *const ProductName = "OutputKelo";

} // namespace

Kelo::ErrorComponent &LibraryComponent() {
    // Built on the first call and then shared: callers get a reference, so a change made through
    // it is seen by all later ones.
    static Kelo::ErrorComponent component = [] {
        Kelo::ErrorComponent c;
        c.ProductName = ProductName;
        c.Title = ProductName;
        c.Major = 1;
        c.Minor = 0;
        c.Revision = 29;
        c.HelpFile = "OutputKelo.chm";
        // The markers are numbered, not taken in order of appearance: 117 shows %4 before %2 and
        // %3, so a reworded text must keep each marker's number.
        c.Messages = {
            {101, "Property %1 set to out of range value."},
            {102, "Names for %1 can't be zero length."},
            {103, "You cannot remove built-in property %1."},
            {104, "Shapes cannot contain shapes."},
            {105, "Unsupported File Type: %1"},
            {107, "Picture '%1' not found."},
            {108, "An object already exists in this collection with the name %1."},
            {109, "Invalid operation.  Target already emitted %1."},
            {110, "Invalid Header kind."},
            {111, "This section already has this kind of Header."},
            {112, "Item not found '%1'."},
            {113, "No printer is set up on this computer."},
            {114, "Printing with %1 failed with exit status %2.%3"},
            {115, "Printing with %1 did not finish within %2 seconds, so it was stopped."},
            {116, "No viewer program could be found. Listings are shown and printed with "
                  "LibreOffice Writer; install it, then try again."},
            {117, "The viewer %1 could not show %4: it ended at once with %2. The document "
                  "is kept in %3."},
        };
        return c;
    }();
    return component;
}

void RaiseLibraryError(okErrCode code, const std::vector<Kelo::Variant> &args) {
    Kelo::RaiseError(LibraryComponent(), code, args);
}

void RaiseLibraryRuntimeError(std::int32_t number) { Kelo::RaiseRuntimeError(number, ProductName); }

// The code comes as an argument because errno may have changed by now: FileSink keeps a failed
// write's code and may raise it calls later.
void RaiseFileError(int code, const std::string &path) {
    Kelo::ErrorInfo error = Kelo::ErrnoError(code, path);
    // Replaces whatever source ErrnoError set, so that the caller sees the library as the origin.
    error.Source = ProductName;
    throw error;
}

} // namespace OutputKelo::Impl
