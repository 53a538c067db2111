#pragma once
// The contract between the graph control and its host: dispatch identifiers of every property, method and
// event, the slope enumeration, the error numbers the control answers with and the class identity.
// A host includes this header and calls the control only through invoke() with these numbers.
#include <cstdint>

namespace qograph {

// How a member is invoked. A property is read with PropertyGet and written with PropertyPut (PropertyPutRef
// for the picture property); methods use Method.
enum class InvokeKind { Method, PropertyGet, PropertyPut, PropertyPutRef };

// Slope of a tangent: computed from the samples, or asked from the host with AskForSlope.
enum RaaklijnEnum : int32_t { Compute = 0, Ask = 1 };

namespace dispid {
// Properties (one identifier for reading and writing).
constexpr int32_t SilentAdjustMode = 0x68030027;
constexpr int32_t Interactive = 0x68030026;
constexpr int32_t WantDrawnEvent = 0x68030025;
constexpr int32_t VerAsympEnabled = 0x68030024;
constexpr int32_t BackPicture = 0x68030023;
constexpr int32_t BackColor = 0x68030022;
constexpr int32_t Border = 0x68030021;
constexpr int32_t HorValueName = 0x68030020;
constexpr int32_t HorIntervalLo = 0x6803001f;
constexpr int32_t HorIntervalHi = 0x6803001e;
constexpr int32_t HorTickDistance = 0x6803001d;
constexpr int32_t HorGridDensity = 0x6803001c;
constexpr int32_t HorGridEnabled = 0x6803001b;
constexpr int32_t VerValueName = 0x6803001a;
constexpr int32_t VerIntervalLo = 0x68030019;
constexpr int32_t VerIntervalHi = 0x68030018;
constexpr int32_t VerTickDistance = 0x68030017;
constexpr int32_t VerGridDensity = 0x68030016;
constexpr int32_t VerGridEnabled = 0x68030015;
constexpr int32_t TickColor = 0x68030014;
constexpr int32_t NameColor = 0x68030013;
constexpr int32_t GridColor = 0x68030012;
constexpr int32_t GridLineStyle = 0x68030011;
constexpr int32_t AxisColor = 0x68030010;
constexpr int32_t FuncColor = 0x6803000f;
constexpr int32_t FuncWidth = 0x6803000e;
constexpr int32_t RaaklijnWidth = 0x6803000d;
constexpr int32_t RaaklijnColor = 0x6803000c;
constexpr int32_t SurfaceColor = 0x6803000b;
constexpr int32_t FuncEvalDensity = 0x6803000a;
constexpr int32_t FuncEvalIntervalLo = 0x68030009;
constexpr int32_t FuncEvalIntervalHi = 0x68030008;
constexpr int32_t RaaklijnMode = 0x68030007;
constexpr int32_t FocusMode = 0x68030006;
constexpr int32_t SurfaceMode = 0x68030005;
constexpr int32_t SurfaceStart = 0x68030004;
constexpr int32_t RaaklijnComp = 0x68030003;
constexpr int32_t NoFunctions = 0x68030002;

// Methods.
constexpr int32_t SetSpecialValue = 0x60030040;
constexpr int32_t SetFunctionValue = 0x60030041;
constexpr int32_t SetFunctionSlope = 0x60030042;
constexpr int32_t ReloadFunctions = 0x60030043;
constexpr int32_t Clear = 0x60030044;
constexpr int32_t MakeFunction = 0x60030045;
constexpr int32_t DrawFocus = 0x60030046;
constexpr int32_t HideFocus = 0x60030047;
constexpr int32_t GraphLine = 0x60030048;
constexpr int32_t GraphPoint = 0x60030049;
constexpr int32_t SaveAsBMP = 0x6003004a;
} // namespace dispid

// Events raised to the host's sink.
namespace eventid {
constexpr int32_t AskForValue = 1;     // FIndex (int16), XIndex (int16), X (double)
constexpr int32_t AskForSlope = 2;     // FIndex (int16), X (double)
constexpr int32_t FunctionsLoaded = 3; // none
constexpr int32_t GraphDrawn = 4;      // none
constexpr int32_t GraphRaaklijn = 5;   // FIndex (int16), X, Y, Slope (double)
constexpr int32_t GraphFocus = 6;      // FIndex (int16), X, Y (double)
constexpr int32_t GraphSurface = 7;    // FIndex (int16), X, Surface (double)
constexpr int32_t GraphMouseDown = 8;  // ScreenX, ScreenY (float), RealX, RealY (double), Shift, Button (int16)
constexpr int32_t GraphMouseMove = 9;  // as GraphMouseDown
constexpr int32_t GraphMouseUp = 10;   // as GraphMouseDown
constexpr int32_t GraphClick = 11;     // none
constexpr int32_t GraphDblClick = 12;  // none
} // namespace eventid

// Error numbers returned by invoke(); the same numbers the rest of the suite uses.
namespace error {
constexpr int Ok = 0;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectVariableNotSet = 91; // the control went away during the call
constexpr int UnknownMember = 438;       // no such property or method, or not with this kind of call
constexpr int ArgumentNotOptional = 449;
constexpr int WrongArgumentCount = 450;
} // namespace error

// Identity of the control class.
inline constexpr const char* ProgId = "QoGraph.Qo_Graph";
inline constexpr const char* ClassName = "Qo_Graph";
inline constexpr const char* ClassId = "{6B1E3C52-8D47-4F0A-9C2E-1A7B5D3F9E41}";
inline constexpr const char* InterfaceId = "{6B1E3C53-8D47-4F0A-9C2E-1A7B5D3F9E41}";
inline constexpr const char* EventInterfaceId = "{6B1E3C54-8D47-4F0A-9C2E-1A7B5D3F9E41}";
inline constexpr const char* LibraryId = "{6B1E3C51-8D47-4F0A-9C2E-1A7B5D3F9E41}";
inline constexpr const char* RaaklijnEnumId = "{6B1E3C55-8D47-4F0A-9C2E-1A7B5D3F9E41}";
inline constexpr const char* LibraryName = "QoGraph";
inline constexpr int LibraryVersionMajor = 1;
inline constexpr int LibraryVersionMinor = 0;
inline constexpr int LibraryLocale = 1033;
inline constexpr const char* LibraryHelp = "QoGraph";

} // namespace qograph
