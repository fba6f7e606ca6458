#include "platform/SceneBuild.hpp"

#include <array>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/World.hpp"

namespace ft {

namespace {

using nlohmann::json;

struct SceneError {
  std::string message;
};

struct Document {
  std::string file;  // as named in messages: "scenes/MainScene.json"
  json root;
};

// An authored object, queued or created. Places in messages ("objects/1 (B)/children/0 (C)")
// are composed from these only when a file is rejected, so loading builds no such text.
struct ObjectRecord {
  const json* value = nullptr;
  const Document* doc = nullptr;
  const char* listKey = nullptr;        // "objects" or "templates" for a file's own objects
  std::size_t index = 0;                // in its list or among its parent's children
  std::size_t parentRecord = SIZE_MAX;  // the authored parent, SIZE_MAX at the top
  GameObject* parent = nullptr;
  bool isTemplate = false;
};

struct PendingComponent {
  const json* value = nullptr;
  Component* component = nullptr;
  std::size_t record = 0;
  std::size_t index = 0;  // in the object's component list
};

// Line and column of the character a parse error stopped at (the parser counts bytes read).
std::string LineColumn(const std::string& text, std::size_t bytesRead) {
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

bool IsObjectKey(std::string_view key) {
  static constexpr std::array<std::string_view, 10> kKeys{
      "name",     "id",    "tag",        "active",   "position",
      "rotation", "scale", "components", "children", "parent"};
  for (std::string_view k : kKeys)
    if (k == key) return true;
  return false;
}

}  // namespace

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
  std::vector<std::unique_ptr<Document>> docs;
  std::vector<ObjectList> lists;
  std::vector<ObjectRecord> records;
  std::vector<std::size_t> stack;  // records still to create, last on top
  std::vector<PendingComponent> components;
  std::vector<GameObject*> roots;
  std::vector<GameObject*> templateRoots;
  std::unordered_map<std::string, GameObject*> ids;
  // Objects by path of names, indexed on the first lookup by path (most scenes use ids).
  std::vector<GameObject*> created;
  std::unordered_map<std::string, GameObject*> paths;
  std::size_t pathsIndexed = 0;
  std::size_t totalObjects = 0;
  std::size_t createdObjects = 0;

  // Loading context: the object and component being read, and the members entered below them.
  std::vector<std::string> place;
  const Document* currentDoc = nullptr;
  GameObject* currentObject = nullptr;
  std::size_t currentRecord = SIZE_MAX;
  std::size_t currentComponent = SIZE_MAX;
  const TypeInfo* currentType = nullptr;

  State(World& w, std::filesystem::path dir, std::string name)
      : world(w), scenesDir(std::move(dir)), sceneName(std::move(name)) {}

  std::string PlaceOf(std::size_t record) const {
    const ObjectRecord& r = records[record];
    std::string out =
        r.parentRecord == SIZE_MAX ? std::string(r.listKey) : PlaceOf(r.parentRecord) + "/children";
    out += "/" + std::to_string(r.index);
    if (r.value->is_object())
      if (auto name = r.value->find("name"); name != r.value->end() && name->is_string())
        out += " (" + name->get<std::string>() + ")";
    return out;
  }

  [[noreturn]] void Fail(const std::string& what) override {
    std::string where = currentRecord == SIZE_MAX ? std::string() : PlaceOf(currentRecord);
    if (currentComponent != SIZE_MAX) {
      where += "/components/" + std::to_string(currentComponent);
      if (currentType) where += " (" + currentType->name + ")";
    }
    for (const std::string& p : place) where += (where.empty() ? "" : "/") + p;
    throw SceneError{(currentDoc ? currentDoc->file : sceneName) + ": " +
                     (where.empty() ? "" : "at " + where + ": ") + what};
  }
  void Push(std::string segment) override { place.push_back(std::move(segment)); }
  void Pop() override { place.pop_back(); }

  GameObject* FindObject(std::string_view reference) override {
    if (reference.starts_with("#")) {
      auto it = ids.find(std::string(reference.substr(1)));
      return it == ids.end() ? nullptr : it->second;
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

  void ReadDocument(const std::filesystem::path& relative, std::set<std::string>& seen,
                    const std::string* inlineText) {
    auto doc = std::make_unique<Document>();
    doc->file = Describe(relative);
    currentDoc = doc.get();
    std::string content;
    const std::string* source = inlineText;
    if (!source) {
      const std::filesystem::path full = scenesDir / relative;
      if (!seen.insert(std::filesystem::weakly_canonical(full).string()).second)
        Fail("included twice (a cycle of includes)");
      std::ifstream in(full, std::ios::binary | std::ios::ate);
      if (!in) Fail("no such scene file");
      content.resize(static_cast<std::size_t>(in.tellg()));
      in.seekg(0);
      in.read(content.data(), static_cast<std::streamsize>(content.size()));
      if (!in) Fail("cannot be read");
      source = &content;
    }
    try {
      doc->root = json::parse(*source);
    } catch (const json::parse_error& e) {
      Fail("not valid JSON at " + LineColumn(*source, e.byte) + ": " + ParseProblem(e.what()));
    }
    if (!doc->root.is_object()) Fail("a scene file holds one JSON object");
    for (auto it = doc->root.begin(); it != doc->root.end(); ++it)
      if (it.key() != "objects" && it.key() != "templates" && it.key() != "include")
        Fail("unknown key \"" + it.key() + "\" (expected objects, templates, include)");
    const Document* self = doc.get();
    docs.push_back(std::move(doc));
    lists.push_back({self, "objects", false});
    lists.push_back({self, "templates", true});
    if (auto it = self->root.find("include"); it != self->root.end()) {
      if (!it->is_array()) Fail("\"include\" is a list of file names");
      for (const json& name : *it) {
        if (!name.is_string()) Fail("\"include\" is a list of file names");
        const std::filesystem::path rel(name.get<std::string>());
        if (rel.is_absolute() || rel.lexically_normal().string().starts_with(".."))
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
    auto it = doc.root.find(key);
    if (it == doc.root.end()) return;
    currentDoc = &doc;
    if (!it->is_array()) Fail(std::string("\"") + key + "\" is a list of objects");
    // Pushed in reverse so that the first object is created first.
    for (std::size_t i = it->size(); i-- > 0;) {
      stack.push_back(records.size());
      records.push_back(ObjectRecord{&(*it)[i], &doc, key, i, SIZE_MAX, nullptr, isTemplate});
    }
    totalObjects += CountObjects(*it);
  }

  static std::size_t CountObjects(const json& list) {
    std::size_t n = 0;
    for (const json& o : list) {
      ++n;
      if (o.is_object())
        if (auto c = o.find("children"); c != o.end() && c->is_array()) n += CountObjects(*c);
    }
    return n;
  }

  void CreateOne(std::size_t record) {
    const ObjectRecord p = records[record];
    currentDoc = p.doc;
    currentRecord = record;
    place.clear();
    const json& v = *p.value;
    if (!v.is_object()) Fail("an object is a JSON object");
    for (auto it = v.begin(); it != v.end(); ++it)
      if (!IsObjectKey(it.key())) Fail("unknown object key \"" + it.key() + "\"");
    auto name = v.find("name");
    if (name == v.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
      Fail("an object needs a \"name\"");

    GameObject& object = world.CreateStaged(name->get<std::string>(), p.parent);
    if (!p.parent) (p.isTemplate ? templateRoots : roots).push_back(&object);
    ++createdObjects;

    if (auto parent = v.find("parent"); parent != v.end()) {
      LoadScope s(*this, "parent");
      if (p.parent) Fail("only a file's top-level objects name a parent");
      const std::string reference = json_read::String(*parent, *this);
      GameObject* found = FindObject(reference);
      if (!found)
        Fail("no parent object \"" + reference + "\" (a parent comes from an earlier file)");
      object.SetParent(found);
      std::erase(p.isTemplate ? templateRoots : roots, &object);
    }
    // Listed once placed: its path is final from here on.
    created.push_back(&object);
    if (auto id = v.find("id"); id != v.end()) {
      LoadScope s(*this, "id");
      const std::string key = json_read::String(*id, *this);
      if (!ids.emplace(key, &object).second) Fail("duplicate id \"" + key + "\"");
    }
    if (auto tag = v.find("tag"); tag != v.end()) {
      LoadScope s(*this, "tag");
      object.tag = json_read::String(*tag, *this);
    }
    if (auto active = v.find("active"); active != v.end()) {
      LoadScope s(*this, "active");
      object.SetActive(json_read::Bool(*active, *this));
    }
    Transform& t = object.transform();
    if (auto pos = v.find("position"); pos != v.end()) {
      LoadScope s(*this, "position");
      FieldTraits<Vec3>::Read(t.localPosition, *pos, *this);
    }
    if (auto rot = v.find("rotation"); rot != v.end()) {
      LoadScope s(*this, "rotation");
      FieldTraits<Quat>::Read(t.localRotation, *rot, *this);
    }
    if (auto scale = v.find("scale"); scale != v.end()) {
      LoadScope s(*this, "scale");
      FieldTraits<Vec3>::Read(t.localScale, *scale, *this);
    }
    if (auto list = v.find("components"); list != v.end()) {
      if (!list->is_array()) Fail("\"components\" is a list");
      for (std::size_t i = 0; i < list->size(); ++i) CreateComponent(object, (*list)[i], record, i);
    }
    if (auto children = v.find("children"); children != v.end()) {
      if (!children->is_array()) Fail("\"children\" is a list of objects");
      for (std::size_t i = children->size(); i-- > 0;) {
        stack.push_back(records.size());
        records.push_back(
            ObjectRecord{&(*children)[i], p.doc, nullptr, i, record, &object, p.isTemplate});
      }
    }
  }

  void CreateComponent(GameObject& object, const json& v, std::size_t record, std::size_t i) {
    currentComponent = i;
    currentType = nullptr;
    if (!v.is_object()) Fail("a component is a JSON object");
    auto type = v.find("type");
    if (type == v.end() || !type->is_string()) Fail("a component needs a \"type\"");
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) Fail("unknown component \"" + typeName + "\"");
    currentType = info;
    Component& c = object.AddComponent(*info);
    if (auto enabled = v.find("enabled"); enabled != v.end()) {
      LoadScope e(*this, "enabled");
      c.SetEnabled(json_read::Bool(*enabled, *this));
    }
    components.push_back(PendingComponent{&v, &c, record, i});
    currentComponent = SIZE_MAX;
    currentType = nullptr;
  }

  void FillOne(const PendingComponent& pc) {
    currentDoc = records[pc.record].doc;
    currentRecord = pc.record;
    currentComponent = pc.index;
    currentType = &pc.component->Type();
    place.clear();
    currentObject = &pc.component->gameObject();
    const TypeInfo& info = pc.component->Type();
    for (auto it = pc.value->begin(); it != pc.value->end(); ++it) {
      if (it.key() == "type" || it.key() == "enabled") continue;
      const FieldInfo* field = info.FindField(it.key());
      if (!field) Fail(info.name + " has no field \"" + it.key() + "\"");
      LoadScope s(*this, it.key());
      field->read(static_cast<void*>(pc.component), it.value(), *this);
    }
  }
};

SceneBuild::SceneBuild(World& world, std::filesystem::path scenesDir, std::string sceneName)
    : state_(std::make_unique<State>(world, std::move(scenesDir), std::move(sceneName))) {}

SceneBuild::SceneBuild(World& world, std::filesystem::path scenesDir, std::string sceneName,
                       std::string text)
    : SceneBuild(world, std::move(scenesDir), std::move(sceneName)) {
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
      for (const PendingComponent& pc : s.components) s.FillOne(pc);
      s.phase = State::Phase::Done;
    }
  } catch (const SceneError& e) {
    s.error = e.message;
    s.phase = State::Phase::Failed;
    s.world.DiscardStaged(s.roots);
    s.world.DiscardStaged(s.templateRoots);
    s.roots.clear();
    s.templateRoots.clear();
  }
  return s.phase == State::Phase::Done || s.phase == State::Phase::Failed;
}

float SceneBuild::Progress() const {
  const State& s = *state_;
  switch (s.phase) {
    case State::Phase::Read:
      return 0.0f;
    case State::Phase::Create:
      return s.totalObjects ? 0.1f + 0.7f * float(s.createdObjects) / float(s.totalObjects) : 0.8f;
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
void SceneBuild::Release() {
  state_->released = true;
}

}  // namespace ft
