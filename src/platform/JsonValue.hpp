#pragma once

// The loader reads scene files with simdjson; components see only this name, so they compile
// without the parser's header.
namespace simdjson::dom {
class element;
}  // namespace simdjson::dom

namespace ft {

// One value of a parsed scene file (or of a value set at run time), valid while its document is.
using JsonValue = simdjson::dom::element;

}  // namespace ft
