#include "platform/SceneBuild.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <variant>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "platform/World.hpp"

namespace ft {

namespace {

struct SceneError {
  std::string message;
};

struct Document {
  std::string file;  // as named in messages: "scenes/MainScene.json"
  simdjson::dom::document parsed;
  JsonValue root;
};

// An authored object, queued or created. Places in messages ("objects/1 (B)/children/0 (C)")
// are composed from these only when a file is rejected, so loading builds no such text.
struct ObjectRecord {
  JsonValue value;
  const Document* doc = nullptr;
  const char* listKey = nullptr;        // "objects" or "templates" for a file's own objects
  std::size_t index = 0;                // in its list or among its parent's children
  std::size_t parentRecord = SIZE_MAX;  // the authored parent, SIZE_MAX at the top
  GameObject* parent = nullptr;
  bool isTemplate = false;
  std::size_t scope = 0;  // whose "#id" names it sees: 0 the scene, else a prefab instance
  // On a prefab's root object: the placement of the instance it fills.
  std::size_t instanceOf = SIZE_MAX;
};

// A placement's override of one field, applied when its component is filled.
struct FieldOverride {
  const FieldInfo* field = nullptr;
  std::string key;  // as authored, for messages
  JsonValue value;
  std::size_t record = 0;  // the placement that holds it
  // For "field[2].wait": the list element (and member of it) the value replaces; empty for the
  // whole field.
  std::vector<std::variant<std::size_t, std::string>> element;
};

// "[2].wait" into its steps; nothing when it is not such a path.
std::optional<std::vector<std::variant<std::size_t, std::string>>> ElementSteps(
    std::string_view text) {
  std::vector<std::variant<std::size_t, std::string>> steps;
  while (!text.empty()) {
    if (text.front() == '[') {
      const std::size_t close = text.find(']');
      if (close == std::string_view::npos || close == 1) return std::nullopt;
      std::size_t index = 0;
      for (char c : text.substr(1, close - 1)) {
        if (c < '0' || c > '9' || index > SIZE_MAX / 10 - 1) return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(c - '0');
      }
      steps.emplace_back(index);
      text.remove_prefix(close + 1);
    } else if (text.front() == '.' && !steps.empty()) {
      const std::size_t end = std::min(text.find_first_of(".[", 1), text.size());
      if (end == 1) return std::nullopt;
      steps.emplace_back(std::string(text.substr(1, end - 1)));
      text.remove_prefix(end);
    } else {
      return std::nullopt;
    }
  }
  return steps;
}

struct Instance {
  std::size_t record = 0;  // the placement
  GameObject* object = nullptr;
};

struct PendingComponent {
  JsonValue value;
  Component* component = nullptr;
  std::size_t record = 0;
  std::size_t index = 0;  // in the object's component list
};

// Line and column of the character a parse error stopped at (the parser counts bytes read).
std::string LineColumn(std::string_view text, std::size_t bytesRead) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < bytesRead && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// What the parser found wrong, without its own prefix and position (we name the place once).
std::string ParseProblem(const std::string& message) {
  const std::size_t column = message.find("column ");
  const std::size_t colon = column == std::string::npos ? column : message.find(": ", column);
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

// The offset of the first number of a JSON text that neither a double nor a 64-bit integer
// holds (the fast parser rejects those, the strict one reads them as infinite or inexact).
std::optional<std::size_t> NumberOutOfRange(std::string_view text) {
  auto inNumber = [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      continue;
    }
    if (text[i] != '-' && (text[i] < '0' || text[i] > '9')) continue;
    std::size_t end = i;
    while (end < text.size() && inNumber(text[end])) ++end;
    const std::string number(text.substr(i, end - i));
    bool fits = true;
    if (number.find_first_of(".eE") == std::string::npos) {
      std::int64_t signedValue = 0;
      std::uint64_t unsignedValue = 0;
      const char* last = number.data() + number.size();
      fits = std::from_chars(number.data(), last, signedValue).ec == std::errc() ||
             std::from_chars(number.data(), last, unsignedValue).ec == std::errc();
    } else {
      fits = std::isfinite(std::strtod(number.c_str(), nullptr));
    }
    if (!fits) return i;
    i = end - 1;
  }
  return std::nullopt;
}

// The keys an object may hold, found in one pass over its members.
struct ObjectKeys {
  std::optional<JsonValue> name, id, tag, active, position, rotation, scale, components, children,
      parent, prefab, overrides;
};

// Where a key of an object goes, or null for a key objects do not take. Every object of a file
// passes here, so the name is told by its length before it is compared.
std::optional<JsonValue> ObjectKeys::*KeySlot(std::string_view key) {
  using K = ObjectKeys;
  auto is = [&](std::string_view name, std::optional<JsonValue> K::*slot) {
    return key == name ? slot : nullptr;
  };
  switch (key.size()) {
    case 2:
      return is("id", &K::id);
    case 3:
      return is("tag", &K::tag);
    case 4:
      return is("name", &K::name);
    case 5:
      return is("scale", &K::scale);
    case 6:
      if (auto slot = is("active", &K::active)) return slot;
      if (auto slot = is("parent", &K::parent)) return slot;
      return is("prefab", &K::prefab);
    case 8:
      if (auto slot = is("position", &K::position)) return slot;
      if (auto slot = is("rotation", &K::rotation)) return slot;
      return is("children", &K::children);
    case 9:
      return is("overrides", &K::overrides);
    case 10:
      return is("components", &K::components);
    default:
      return nullptr;
  }
}

// The elements of a list value, or nothing when it is no list.
std::optional<simdjson::dom::array> ListOf(const JsonValue& v) {
  simdjson::dom::array list;
  if (v.get_array().get(list)) return std::nullopt;
  return list;
}

// Sets text to a string value's; false when v is no string.
bool TextOf(const JsonValue& v, std::string_view& text) {
  return !v.get_string().get(text);
}

}  // namespace

struct SceneParseMemory::Parts {
  simdjson::dom::parser parser;
  // Parsed before and free again, the last one to be taken first.
  std::vector<simdjson::dom::document> documents;
  std::string text;  // the file being parsed
};

SceneParseMemory::SceneParseMemory() = default;
SceneParseMemory::~SceneParseMemory() = default;

std::unique_ptr<SceneParseMemory::Parts> SceneParseMemory::Take() {
  return spare_ ? std::move(spare_) : std::make_unique<Parts>();
}

void SceneParseMemory::Give(std::unique_ptr<Parts> parts) {
  if (!spare_) spare_ = std::move(parts);
}

struct SceneBuild::State : LoadContext {
  enum class Phase { Read, Create, Fill, Done, Failed };

  World& world;
  std::filesystem::path scenesDir;
  std::string sceneName;
  std::optional<std::string> text;
  Phase phase = Phase::Read;
  std::string error;
  bool released = false;

  struct ObjectList {
    const Document* doc;
    const char* key;
    bool isTemplate;
  };
  SceneParseMemory& lender;
  std::unique_ptr<SceneParseMemory::Parts> memory = lender.Take();
  std::vector<std::unique_ptr<Document>> docs;
  std::vector<ObjectList> lists;
  std::vector<ObjectRecord> records;
  std::vector<std::size_t> stack;  // records still to create, last on top
  std::vector<PendingComponent> components;
  std::vector<GameObject*> roots;
  std::vector<GameObject*> templateRoots;
  // Ids by scope: the scene's, then one map per prefab instance.
  std::vector<std::unordered_map<std::string, GameObject*>> ids{1};
  // Prefab files parsed once per load, by their name inside the scenes directory.
  std::unordered_map<std::string, const Document*> prefabs;
  std::vector<Instance> instances;
  std::unordered_map<const Component*, std::vector<FieldOverride>> overrides;
  // Objects by path of names, indexed on the first lookup by path (most scenes use ids).
  std::vector<GameObject*> created;
  std::unordered_map<std::string, GameObject*> paths;
  std::size_t pathsIndexed = 0;
  // For the progress: the files' lists of objects, counted through on the first ask (a build
  // run at once is never asked), and the objects the prefabs placed so far hold.
  std::vector<simdjson::dom::array> objectLists;
  mutable std::optional<std::size_t> listedObjects;
  std::size_t prefabObjects = 0;
  std::size_t createdObjects = 0;

  // Loading context: the object and component being read, and the members entered below them.
  std::vector<std::string_view> place;
  const Document* currentDoc = nullptr;
  GameObject* currentObject = nullptr;
  std::size_t currentRecord = SIZE_MAX;
  std::size_t currentComponent = SIZE_MAX;
  const TypeInfo* currentType = nullptr;
  std::size_t currentScope = 0;

  State(World& w, SceneParseMemory& m, std::filesystem::path dir, std::string name)
      : world(w), scenesDir(std::move(dir)), sceneName(std::move(name)), lender(m) {}
  ~State() {
    // Handed back in reverse, so the next build of the same scene parses each file into the
    // document that held it.
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
      memory->documents.push_back(std::move((*it)->parsed));
    lender.Give(std::move(memory));
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // A document kept with the build from the start, so that its memory goes back even when
  // its file is rejected.
  Document& NewDocument() {
    auto doc = std::make_unique<Document>();
    if (!memory->documents.empty()) {
      doc->parsed = std::move(memory->documents.back());
      memory->documents.pop_back();
    }
    docs.push_back(std::move(doc));
    return *docs.back();
  }

  // A prefab's root object is the file itself: its place is empty.
  std::string PlaceOf(std::size_t record) const {
    const ObjectRecord& r = records[record];
    if (r.instanceOf != SIZE_MAX) return {};
    std::string out;
    if (r.parentRecord == SIZE_MAX) {
      out = r.listKey;
    } else {
      out = PlaceOf(r.parentRecord);
      out += out.empty() ? "children" : "/children";
    }
    out += "/" + std::to_string(r.index);
    JsonValue name;
    std::string_view text;
    if (json_read::Member(r.value, "name", name) && TextOf(name, text))
      out += " (" + std::string(text) + ")";
    return out;
  }

  [[noreturn]] void Fail(const std::string& what) override { throw SceneError{Message(what)}; }

  // What is wrong, named with the file and the place in it being read.
  std::string Message(const std::string& what) const {
    std::string where = currentRecord == SIZE_MAX ? std::string() : PlaceOf(currentRecord);
    if (currentComponent != SIZE_MAX) {
      where += (where.empty() ? "components/" : "/components/") + std::to_string(currentComponent);
      if (currentType) where += " (" + currentType->name + ")";
    }
    for (std::string_view p : place) {
      if (!where.empty()) where += '/';
      where += p;
    }
    return (currentDoc ? currentDoc->file : sceneName) + ": " +
           (where.empty() ? "" : "at " + where + ": ") + what;
  }
  // Nothing of a rejected file stays in the world.
  void Reject(std::string message) {
    error = std::move(message);
    phase = Phase::Failed;
    world.DiscardStaged(roots);
    world.DiscardStaged(templateRoots);
    roots.clear();
    templateRoots.clear();
  }

  void Push(std::string_view segment) override { place.push_back(segment); }
  void Pop() override { place.pop_back(); }

  GameObject* FindObject(std::string_view reference) override {
    if (reference.starts_with("#")) {
      const auto& scope = ids[currentScope];
      auto it = scope.find(std::string(reference.substr(1)));
      return it == scope.end() ? nullptr : it->second;
    }
    if (reference.starts_with("./")) {
      return currentObject ? currentObject->FindChild(reference.substr(2)) : nullptr;
    }
    if (reference == ".") return currentObject;
    for (; pathsIndexed < created.size(); ++pathsIndexed)
      paths.emplace(created[pathsIndexed]->Path(), created[pathsIndexed]);
    auto it = paths.find(std::string(reference));
    return it == paths.end() ? nullptr : it->second;
  }

  std::string Describe(const std::filesystem::path& file) const {
    std::filesystem::path shown = scenesDir.filename() / file;
    return shown.generic_string();
  }

  static bool LeavesFolder(const std::filesystem::path& relative) {
    return relative.is_absolute() || relative.lexically_normal().string().starts_with("..");
  }

  // Reads and parses a file of the scenes directory (or the given text) into doc; currentDoc
  // is doc from here on, so faults name this file.
  void Parse(Document& doc, const std::filesystem::path& relative, const std::string* inlineText,
             const char* missing) {
    doc.file = Describe(relative);
    currentDoc = &doc;
    std::string& content = memory->text;
    const std::string* source = inlineText;
    if (!source) {
      const std::filesystem::path path = scenesDir / relative;
      // A folder, or a name the file system refuses, is no scene file either.
      std::error_code problem;
      const std::filesystem::file_status status = std::filesystem::status(path, problem);
      if (!std::filesystem::is_regular_file(status))
        Fail(problem && status.type() != std::filesystem::file_type::not_found
                 ? "cannot be read (" + problem.message() + ")"
                 : std::string(missing));
      std::ifstream in(path, std::ios::binary | std::ios::ate);
      const std::streamoff end = in ? std::streamoff(in.tellg()) : -1;
      if (end < 0) Fail("cannot be read");
      const auto length = static_cast<std::size_t>(end);
      // The parser reads a little past the end of the text: the room is left in the string.
      content.resize(length + simdjson::SIMDJSON_PADDING);
      content.resize(length);
      in.seekg(0);
      in.read(content.data(), static_cast<std::streamsize>(length));
      if (!in) Fail("cannot be read");
      source = &content;
    }
    std::string_view text = *source;
    // A byte-order mark is no part of the JSON text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const bool padded = source->capacity() - source->size() >= simdjson::SIMDJSON_PADDING;
    const simdjson::error_code error =
        memory->parser.parse_into_document(doc.parsed, text.data(), text.size(), !padded)
            .get(doc.root);
    if (!error) return;
    // The fast parser only says what is wrong; the place comes from parsing the text again.
    try {
      [[maybe_unused]] const nlohmann::json unused = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
      Fail("not valid JSON at " + LineColumn(text, e.byte) + ": " + ParseProblem(e.what()));
    } catch (const nlohmann::json::exception&) {
      // A number too large to read, found below.
    }
    if (const auto at = NumberOutOfRange(text))
      Fail("not valid JSON at " + LineColumn(text, *at + 1) +
           ": a number too large for a double or a 64-bit integer");
    Fail(std::string("not valid JSON: ") + simdjson::error_message(error));
  }

  void ReadDocument(const std::filesystem::path& relative, std::set<std::string>& seen,
                    const std::string* inlineText) {
    Document& doc = NewDocument();
    currentDoc = &doc;
    doc.file = Describe(relative);
    if (!inlineText) {
      // A path the file system cannot follow is told apart by its text; its read says why.
      std::error_code problem;
      std::filesystem::path file = std::filesystem::weakly_canonical(scenesDir / relative, problem);
      if (problem) file = (scenesDir / relative).lexically_normal();
      if (!seen.insert(file.string()).second) Fail("included twice (a cycle of includes)");
    }
    Parse(doc, relative, inlineText, "no such scene file");
    simdjson::dom::object top;
    if (doc.root.get_object().get(top)) Fail("a scene file holds one JSON object");
    for (const simdjson::dom::key_value_pair member : top)
      if (member.key != "objects" && member.key != "templates" && member.key != "include")
        Fail("unknown key \"" + std::string(member.key) +
             "\" (expected objects, templates, include)");
    const Document* self = &doc;
    lists.push_back({self, "objects", false});
    lists.push_back({self, "templates", true});
    if (JsonValue include; json_read::Member(self->root, "include", include)) {
      const auto names = ListOf(include);
      if (!names) Fail("\"include\" is a list of file names");
      for (const JsonValue name : *names) {
        std::string_view text;
        if (!TextOf(name, text)) Fail("\"include\" is a list of file names");
        const std::filesystem::path rel(text);
        if (LeavesFolder(rel))
          Fail("include \"" + rel.string() + "\" must stay inside the scenes directory");
        ReadDocument(rel, seen, nullptr);
        currentDoc = self;
      }
    }
  }

  // Objects are created file by file: the including file first, then its includes in order, so
  // a fragment's root can name a parent from an earlier file.
  void QueueAll() {
    for (auto it = lists.rbegin(); it != lists.rend(); ++it)
      QueueList(*it->doc, it->key, it->isTemplate);
  }

  void QueueList(const Document& doc, const char* key, bool isTemplate) {
    JsonValue value;
    if (!json_read::Member(doc.root, key, value)) return;
    currentDoc = &doc;
    const auto list = ListOf(value);
    if (!list) Fail(std::string("\"") + key + "\" is a list of objects");
    std::size_t i = 0;
    for (const JsonValue object : *list)
      records.push_back(ObjectRecord{object, &doc, key, i++, SIZE_MAX, nullptr, isTemplate});
    Stack(records.size() - i);
    objectLists.push_back(*list);
  }

  std::size_t TotalObjects() const {
    if (!listedObjects) {
      listedObjects = 0;
      for (const simdjson::dom::array& list : objectLists) *listedObjects += CountObjects(list);
    }
    return *listedObjects + prefabObjects;
  }

  // Stacks the records from first on in reverse, so that the first is created first.
  void Stack(std::size_t first) {
    for (std::size_t r = records.size(); r-- > first;) stack.push_back(r);
  }

  static std::size_t CountObjects(const simdjson::dom::array& list) {
    std::size_t n = 0;
    for (const JsonValue o : list) {
      ++n;
      JsonValue children;
      if (json_read::Member(o, "children", children))
        if (const auto c = ListOf(children)) n += CountObjects(*c);
    }
    return n;
  }

  // The prefab a placement names, parsed on its first use in this load.
  const Document& Prefab(std::size_t record, const JsonValue& name) {
    std::string key;
    {
      LoadScope s(*this, "prefab");
      const std::filesystem::path rel(json_read::String(name, *this));
      if (LeavesFolder(rel))
        Fail("prefab \"" + rel.generic_string() + "\" must stay inside the scenes directory");
      key = rel.lexically_normal().generic_string();
      std::error_code ignored;  // a name the file system refuses names no prefab file either
      if (!prefabs.contains(key) && !std::filesystem::is_regular_file(scenesDir / rel, ignored))
        Fail("no prefab file \"" + rel.generic_string() + "\"");
    }
    auto cached = prefabs.find(key);
    if (cached == prefabs.end()) {
      // Faults of the file itself name the file alone.
      Document& parsed = NewDocument();
      const Document* outer = currentDoc;
      currentRecord = SIZE_MAX;
      Parse(parsed, key, nullptr, "cannot be read");
      if (!parsed.root.is_object()) Fail("a prefab file holds one object");
      currentDoc = outer;
      currentRecord = record;
      cached = prefabs.emplace(key, &parsed).first;
    }
    const Document* doc = cached->second;
    // The prefabs this placement sits inside, innermost first.
    for (std::size_t r = record; r != SIZE_MAX;) {
      while (records[r].parentRecord != SIZE_MAX) r = records[r].parentRecord;
      if (records[r].instanceOf == SIZE_MAX) break;
      if (records[r].doc == doc) {
        LoadScope s(*this, "prefab");
        Fail("prefab \"" + key + "\" contains itself");
      }
      r = records[r].instanceOf;
    }
    return *doc;
  }

  // The keys every object shares; a prefab's root gives them first, its placement after.
  void ReadObjectKeys(GameObject& object, const ObjectKeys& k, std::size_t scope) {
    if (k.id) {
      LoadScope s(*this, "id");
      const std::string key = json_read::String(*k.id, *this);
      if (!ids[scope].emplace(key, &object).second) Fail("duplicate id \"" + key + "\"");
    }
    if (k.tag) {
      LoadScope s(*this, "tag");
      object.tag = json_read::String(*k.tag, *this);
    }
    if (k.active) {
      LoadScope s(*this, "active");
      object.SetActive(json_read::Bool(*k.active, *this));
    }
    Transform& t = object.transform();
    if (k.position) {
      LoadScope s(*this, "position");
      Vec3 value = t.LocalPosition();
      FieldTraits<Vec3>::Read(value, *k.position, *this);
      t.SetLocalPosition(value);
    }
    if (k.rotation) {
      LoadScope s(*this, "rotation");
      Quat value = t.LocalRotation();
      FieldTraits<Quat>::Read(value, *k.rotation, *this);
      t.SetLocalRotation(value);
    }
    if (k.scale) {
      LoadScope s(*this, "scale");
      Vec3 value = t.LocalScale();
      FieldTraits<Vec3>::Read(value, *k.scale, *this);
      t.SetLocalScale(value);
    }
  }

  ObjectKeys CheckKeys(const JsonValue& v, bool prefabRoot) {
    simdjson::dom::object members;
    if (v.get_object().get(members))
      Fail(prefabRoot ? "a prefab file holds one object" : "an object is a JSON object");
    ObjectKeys keys;
    for (const simdjson::dom::key_value_pair member : members) {
      const auto slot = KeySlot(member.key);
      if (!slot) Fail("unknown object key \"" + std::string(member.key) + "\"");
      if (prefabRoot &&
          (member.key == "parent" || member.key == "prefab" || member.key == "overrides"))
        Fail("a prefab's own object takes no \"" + std::string(member.key) + "\"");
      // As in a map of members, the last of two same keys holds.
      keys.*slot = member.value;
    }
    if (keys.prefab && (keys.components || keys.children))
      Fail("a prefab instance takes its components and children from the prefab");
    if (!keys.prefab && keys.overrides) Fail("\"overrides\" belong to a prefab instance");
    return keys;
  }

  void CreateOne(std::size_t record) {
    const ObjectRecord p = records[record];
    currentDoc = p.doc;
    currentRecord = record;
    place.clear();
    const ObjectKeys keys = CheckKeys(p.value, false);
    const Document* prefab = keys.prefab ? &Prefab(record, *keys.prefab) : nullptr;
    std::optional<JsonValue> name = keys.name;
    if (prefab && !name)
      if (JsonValue own; json_read::Member(prefab->root, "name", own)) name = own;
    std::string_view nameText;
    if (!name || name->get_string().get(nameText) || nameText.empty())
      Fail("an object needs a \"name\"");

    GameObject& object = world.CreateStaged(std::string(nameText), p.parent);
    if (!p.parent) (p.isTemplate ? templateRoots : roots).push_back(&object);
    ++createdObjects;

    if (keys.parent) {
      LoadScope s(*this, "parent");
      if (p.parent) Fail("only a file's top-level objects name a parent");
      const std::string reference = json_read::String(*keys.parent, *this);
      GameObject* found = FindObject(reference);
      if (!found)
        Fail("no parent object \"" + reference + "\" (a parent comes from an earlier file)");
      object.SetParent(found);
      std::erase(p.isTemplate ? templateRoots : roots, &object);
    }
    // Listed once placed: its path is final from here on.
    created.push_back(&object);

    // A prefab's root is a record of its own, in the prefab's file and in a scope of its own.
    std::size_t holder = record;
    ObjectKeys prefabKeys;
    if (prefab) {
      holder = records.size();
      records.push_back(ObjectRecord{prefab->root, prefab, nullptr, 0, SIZE_MAX, p.parent,
                                     p.isTemplate, ids.size(), record});
      ids.emplace_back();
      currentDoc = prefab;
      currentRecord = holder;
      prefabKeys = CheckKeys(prefab->root, true);
      ReadObjectKeys(object, prefabKeys, records[holder].scope);
      currentDoc = p.doc;
      currentRecord = record;
      instances.push_back(Instance{record, &object});
    }
    ReadObjectKeys(object, keys, p.scope);

    const ObjectKeys& content = prefab ? prefabKeys : keys;
    const std::size_t scope = records[holder].scope;
    const bool isTemplate = records[holder].isTemplate;
    const Document* doc = records[holder].doc;
    currentDoc = doc;
    currentRecord = holder;
    if (content.components) {
      const auto list = ListOf(*content.components);
      if (!list) Fail("\"components\" is a list");
      std::size_t i = 0;
      for (const JsonValue component : *list) CreateComponent(object, component, holder, i++);
    }
    if (content.children) {
      const auto children = ListOf(*content.children);
      if (!children) Fail("\"children\" is a list of objects");
      if (prefab) prefabObjects += CountObjects(*children);
      const std::size_t first = records.size();
      std::size_t i = 0;
      for (const JsonValue child : *children)
        records.push_back(
            ObjectRecord{child, doc, nullptr, i++, holder, &object, isTemplate, scope});
      Stack(first);
    }
  }

  // "Path/To/Child.active", "Path/Component.field" or "Path/Component.enabled", the path from
  // the instance's own object ("Component.field" for its own components).
  void ResolveOverrides(const Instance& instance) {
    const ObjectRecord& r = records[instance.record];
    currentDoc = r.doc;
    currentRecord = instance.record;
    currentComponent = SIZE_MAX;
    currentType = nullptr;
    currentScope = r.scope;
    place.clear();
    JsonValue value;
    if (!json_read::Member(r.value, "overrides", value)) return;
    LoadScope s(*this, "overrides");
    simdjson::dom::object list;
    if (value.get_object().get(list))
      Fail("\"overrides\" is an object of \"Path/Component.field\": value");
    for (const simdjson::dom::key_value_pair it : list) {
      const std::string key(it.key);
      LoadScope k(*this, key);
      // "Component.field[2].wait": what follows the first '[' names an element of the field.
      const std::size_t bracket = key.find('[');
      const std::string head = key.substr(0, bracket);
      const std::size_t dot = head.rfind('.');
      if (dot == std::string::npos)
        Fail("an override is named \"Child.active\" or \"Child/Component.field\"");
      const std::string target = head.substr(0, dot);
      const std::string member = head.substr(dot + 1);
      std::vector<std::variant<std::size_t, std::string>> element;
      if (bracket != std::string::npos) {
        auto steps = ElementSteps(std::string_view(key).substr(bracket));
        if (!steps || member == "active" || member == "enabled")
          Fail(
              "an element of a list field is named \"Component.field[N]\" or "
              "\"Component.field[N].member\"");
        element = std::move(*steps);
      }
      auto objectAt = [&](const std::string& path) {
        GameObject* o = path.empty() ? instance.object : instance.object->FindChild(path);
        if (!o) Fail("the prefab has no object \"" + path + "\"");
        return o;
      };
      if (member == "active") {
        objectAt(target)->SetActive(json_read::Bool(it.value, *this));
        continue;
      }
      const std::size_t slash = target.rfind('/');
      const std::string typeName = slash == std::string::npos ? target : target.substr(slash + 1);
      GameObject* o =
          objectAt(slash == std::string::npos ? std::string() : target.substr(0, slash));
      const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
      if (!type) Fail("unknown component \"" + typeName + "\"");
      Component* component = o->GetOfClass(*type);
      if (!component) Fail("object \"" + o->name + "\" of the prefab has no " + typeName);
      if (member == "enabled") {
        component->SetEnabled(json_read::Bool(it.value, *this));
        continue;
      }
      const FieldInfo* field = type->FindField(member);
      if (!field) Fail(typeName + " has no field \"" + member + "\"");
      if (!element.empty() && !field->list) Fail(typeName + "." + member + " is no list");
      // Inner instances were resolved first: an enclosing placement's value wins, a whole value
      // over all before it, an element's over that element.
      std::vector<FieldOverride>& fields = overrides[component];
      if (element.empty())
        std::erase_if(fields, [&](const FieldOverride& f) { return f.field == field; });
      fields.push_back(FieldOverride{field, key, it.value, instance.record, std::move(element)});
    }
  }

  void CreateComponent(GameObject& object, const JsonValue& v, std::size_t record, std::size_t i) {
    currentComponent = i;
    currentType = nullptr;
    simdjson::dom::object members;
    if (v.get_object().get(members)) Fail("a component is a JSON object");
    JsonValue type;
    std::string_view typeName;
    if (members.at_key("type").get(type) || type.get_string().get(typeName))
      Fail("a component needs a \"type\"");
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) Fail("unknown component \"" + std::string(typeName) + "\"");
    currentType = info;
    Component& c = object.AddComponent(*info);
    if (JsonValue enabled; !members.at_key("enabled").get(enabled)) {
      LoadScope e(*this, "enabled");
      c.SetEnabled(json_read::Bool(enabled, *this));
    }
    components.push_back(PendingComponent{v, &c, record, i});
    currentComponent = SIZE_MAX;
    currentType = nullptr;
  }

  // The value of a field some of whose list elements are overridden: the last whole value
  // before them (the prefab's own when none) with each element replaced in turn. It is read in
  // the ids of where that whole value is written; faults name the element override's place.
  // Parsed values cannot change, so the value is edited as a copy and parsed again into a
  // document kept with the build.
  JsonValue Patched(const PendingComponent& pc, const std::vector<FieldOverride>& list,
                    const FieldInfo* field) {
    std::optional<JsonValue> base;
    currentScope = records[pc.record].scope;
    if (JsonValue own; json_read::Member(pc.value, field->name, own)) base = own;
    auto copy = [](const JsonValue& v) { return nlohmann::json::parse(simdjson::to_string(v)); };
    nlohmann::json value;
    for (const FieldOverride& f : list) {
      if (f.field != field) continue;
      currentDoc = records[f.record].doc;
      currentRecord = f.record;
      place = {"overrides", f.key};
      if (f.element.empty()) {
        base = f.value;
        currentScope = records[f.record].scope;
        continue;
      }
      if (base) value = copy(*base);
      base.reset();
      if (!value.is_array())
        Fail("the prefab gives \"" + field->name + "\" no list whose element this could change");
      nlohmann::json* at = &value;
      for (const auto& step : f.element) {
        if (const std::size_t* index = std::get_if<std::size_t>(&step)) {
          if (!at->is_array() || *index >= at->size())
            Fail("no element " + std::to_string(*index) + " to change (the list has " +
                 std::to_string(at->is_array() ? at->size() : 0) + ")");
          at = &(*at)[*index];
        } else {
          if (!at->is_object()) Fail("the element has no members to change");
          at = &(*at)[std::get<std::string>(step)];
        }
      }
      *at = copy(f.value);
    }
    Document& edited = NewDocument();
    const std::string text = value.dump();
    if (memory->parser.parse_into_document(edited.parsed, text.data(), text.size())
            .get(edited.root))
      Fail("the changed value cannot be read again");
    return edited.root;
  }

  void FillOne(const PendingComponent& pc) {
    currentDoc = records[pc.record].doc;
    currentRecord = pc.record;
    currentComponent = pc.index;
    currentType = &pc.component->Type();
    place.clear();
    currentScope = records[pc.record].scope;
    currentObject = &pc.component->gameObject();
    const TypeInfo& info = pc.component->Type();
    const auto overridden = overrides.find(pc.component);
    const std::vector<FieldOverride>* fields =
        overridden == overrides.end() ? nullptr : &overridden->second;
    // An object, as CreateComponent found.
    const simdjson::dom::object members = pc.value.get_object().value_unsafe();
    for (const simdjson::dom::key_value_pair it : members) {
      if (it.key == "type" || it.key == "enabled") continue;
      const FieldInfo* field = info.FindField(it.key);
      if (!field) Fail(info.name + " has no field \"" + std::string(it.key) + "\"");
      // std::any_of, not the ranges one: the browser build's C++ library lacks it.
      if (fields && std::any_of(fields->begin(), fields->end(),
                                [&](const auto& f) { return f.field == field; }))
        continue;
      LoadScope s(*this, it.key);
      field->read(static_cast<void*>(pc.component), it.value, *this);
    }
    // Read where the placement wrote it: its file, its ids, its place.
    const std::vector<FieldOverride> none;
    const std::vector<FieldOverride>& list = fields ? *fields : none;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const FieldOverride& f = list[i];
      // Element overrides change a copy of the field's value; it is read once, after the last.
      const bool patchedLater =
          std::any_of(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(),
                      [&](const FieldOverride& later) { return later.field == f.field; });
      if (patchedLater) continue;
      currentComponent = SIZE_MAX;
      currentType = nullptr;
      if (f.element.empty()) {
        currentDoc = records[f.record].doc;
        currentRecord = f.record;
        currentScope = records[f.record].scope;
        place = {"overrides", f.key};
        f.field->read(static_cast<void*>(pc.component), f.value, *this);
        continue;
      }
      const JsonValue patched = Patched(pc, list, f.field);
      place = {"overrides", f.key};
      f.field->read(static_cast<void*>(pc.component), patched, *this);
    }
    // Its needs are checked once every field is read, at the component's own place.
    currentDoc = records[pc.record].doc;
    currentRecord = pc.record;
    currentComponent = pc.index;
    currentType = &info;
    currentScope = records[pc.record].scope;
    place.clear();
    CheckNeeds(info, static_cast<const void*>(pc.component), *this);
  }
};

SceneBuild::SceneBuild(World& world, SceneParseMemory& memory, std::filesystem::path scenesDir,
                       std::string sceneName)
    : state_(std::make_unique<State>(world, memory, std::move(scenesDir), std::move(sceneName))) {}

SceneBuild::SceneBuild(World& world, SceneParseMemory& memory, std::filesystem::path scenesDir,
                       std::string sceneName, std::string text)
    : SceneBuild(world, memory, std::move(scenesDir), std::move(sceneName)) {
  state_->text = std::move(text);
}

SceneBuild::~SceneBuild() {
  if (state_->released) return;
  state_->world.DiscardStaged(state_->roots);
  state_->world.DiscardStaged(state_->templateRoots);
}

bool SceneBuild::Step(std::size_t objectBudget) {
  State& s = *state_;
  try {
    if (s.phase == State::Phase::Read) {
      std::set<std::string> seen;
      const std::string* inlineText = s.text ? &*s.text : nullptr;
      s.ReadDocument(inlineText ? std::filesystem::path(s.sceneName + " (text)")
                                : std::filesystem::path(s.sceneName + ".json"),
                     seen, inlineText);
      s.QueueAll();
      s.phase = State::Phase::Create;
      return false;
    }
    if (s.phase == State::Phase::Create) {
      for (std::size_t n = 0; n < objectBudget && !s.stack.empty(); ++n) {
        const std::size_t record = s.stack.back();
        s.stack.pop_back();
        s.CreateOne(record);
      }
      if (s.stack.empty()) s.phase = State::Phase::Fill;
      if (objectBudget != static_cast<std::size_t>(-1)) return false;
    }
    if (s.phase == State::Phase::Fill) {
      for (auto it = s.instances.rbegin(); it != s.instances.rend(); ++it) s.ResolveOverrides(*it);
      for (const PendingComponent& pc : s.components) s.FillOne(pc);
      s.phase = State::Phase::Done;
    }
  } catch (const SceneError& e) {
    s.Reject(e.message);
  } catch (const std::exception& e) {
    // Memory gave out (a file too large to hold, say): the file is rejected all the same, named
    // with the place reached, and the game plays on.
    s.Reject(s.Message(std::string("cannot be built (") + e.what() + ")"));
  }
  return s.phase == State::Phase::Done || s.phase == State::Phase::Failed;
}

float SceneBuild::Progress() const {
  const State& s = *state_;
  switch (s.phase) {
    case State::Phase::Read:
      return 0.0f;
    case State::Phase::Create:
      if (const std::size_t total = s.TotalObjects())
        return 0.1f + 0.7f * float(s.createdObjects) / float(total);
      return 0.8f;
    case State::Phase::Fill:
      return 0.8f;
    default:
      return 0.9f;
  }
}

bool SceneBuild::Done() const {
  return state_->phase == State::Phase::Done;
}
bool SceneBuild::Failed() const {
  return state_->phase == State::Phase::Failed;
}
const std::string& SceneBuild::Error() const {
  return state_->error;
}
const std::string& SceneBuild::SceneName() const {
  return state_->sceneName;
}
const std::vector<GameObject*>& SceneBuild::Roots() const {
  return state_->roots;
}
const std::vector<GameObject*>& SceneBuild::TemplateRoots() const {
  return state_->templateRoots;
}
std::vector<std::string> SceneBuild::PrefabsRead() const {
  std::vector<std::string> names;
  for (const auto& [name, document] : state_->prefabs) names.push_back(name);
  return names;
}
void SceneBuild::Release() {
  state_->released = true;
}

}  // namespace ft
