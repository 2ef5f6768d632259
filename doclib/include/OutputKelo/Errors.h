#pragma once

#include <cstdint>

namespace OutputKelo {

// The library's error numbers. Every error the library raises is a
// Kelo::ErrorInfo whose Number is one of these, or a standard run-time error
// (5, 6, 9, 53, 457, ...) that passes through unchanged.
enum okErrCode : std::int32_t {
    okErrPropertyOutOfRange = -2147220890,        // &H80040266, message 101
    okErrZeroLengthName = -2147220889,            // &H80040267, message 102
    okErrCantDeleteBuiltInProperty = -2147220888, // &H80040268, message 103
    okErrShapesCantContainShapes = -2147220887,   // &H80040269, message 104
    okErrUnsupportedFileType = -2147220886,       // &H8004026A, message 105
    okErrPictureFileNotFound = -2147220884,       // &H8004026C, message 107
    okErrDuplicateName = -2147220883,             // &H8004026D, message 108
    okErrTargetEmitted = -2147220882,             // &H8004026E, message 109
    okErrInvalidHeaderKind = -2147220881,         // &H8004026F, message 110
    okErrHeaderExists = -2147220880,              // &H80040270, message 111
    okErrItemNotFound = -2147220879,              // &H80040271, message 112
    okErrNoPrinter = -2147220878,                 // &H80040272, message 113
    okErrPrintFailed = -2147220877,               // &H80040273, message 114
    okErrPrintTimedOut = -2147220876,             // &H80040274, message 115
    // Its own number: the program's 106 means a locked output file.
    okErrNoViewer = -2147220875, // &H80040275, message 116
    // A viewer that was found but ended at once, with an error or by a signal.
    okErrViewerFailed = -2147220874, // &H80040276, message 117
};

} // namespace OutputKelo
