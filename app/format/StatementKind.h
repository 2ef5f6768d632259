#pragma once

#include <cstdint>

namespace Sorvane {

// What a logical line holds, as far as the passes need to know. The values are
// the contract between the classifier and every pass; keep them as they are.
// One byte each: every logical line holds one.
enum StatementKind : std::uint8_t {
    skNone = 0,           // not classified
    skDeclaration = 1,    // Dim, Static, Public / Private / Global variable
    skConst = 2,          // Const, #Const, Public / Private / Global Const
    skType = 3,           // [Public | Private | Friend] Type
    skEndType = 4,        // End Type
    skEnum = 5,           // [Public | Private | Friend] Enum
    skEndEnum = 6,        // End Enum
    skSub = 7,            // Sub header
    skEndSub = 8,         // End Sub
    skFunction = 9,       // Function header
    skEndFunction = 10,   // End Function
    skProperty = 11,      // Property Get / Let / Set header
    skEndProperty = 12,   // End Property
    skIf = 13,            // block If (Then ends the line)
    skSimpleIf = 14,      // single-line If
    skElse = 15,          // Else, ElseIf
    skEndIf = 16,         // End If
    skSelect = 17,        // Select Case
    skCase = 18,          // Case
    skEndSelect = 19,     // End Select
    skDo = 20,            // Do
    skLoop = 21,          // Loop
    skFor = 22,           // For, For Each
    skNext = 23,          // Next
    skWith = 24,          // With
    skEndWith = 25,       // End With
    skPoundIf = 26,       // #If
    skPoundElse = 27,     // #Else, #ElseIf
    skPoundEndIf = 28,    // #End If
    skOnError = 29,       // On Error
    skResume = 30,        // Resume
    skLabel = 31,         // line label; set by the structure pass only
    skWhile = 32,         // While
    skWend = 33,          // Wend
    skOptionExplicit = 34 // Option Explicit
};

} // namespace Sorvane
