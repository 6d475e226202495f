#pragma once
// TypeInfo: what the engine knows of a component type: its name, how to make one, and its
// field table. The field table is declared once per type and drives loading from content
// files, copying templates (with references inside the copied tree remapped to the copy)
// and any inspector.
//
//   class Mover : public Component {
//     LH_COMPONENT(Mover, Component)
//    public:
//     float speed = 2;          // units per second, >= 0
//     Ref<GameObject> target;   // copied trees point at their own copy of the target
//     static void describe(FieldTable<Mover>& f) { f.field("speed", &Mover::speed).field("target", &Mover::target); }
//   };
//   // in the .cpp:  LH_DEFINE_COMPONENT(Mover)
//   // at start-up:  TypeInfo::registerType<Mover>();   (content files then name it "Mover")
//
// Fields not in the table are per-life state: a copy starts them from their defaults.
// Plain records (structs with a static describe(FieldTable<R>&)) nest as JSON objects.

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace lh {

// Original entity -> its copy, for remapping references while copying a tree.
struct CopyContext {
  std::unordered_map<uint64_t, Entity*> map;
  static uint64_t key(EntityId id) { return (uint64_t(id.index) << 32) | id.generation; }
  Entity* remap(EntityId id) const {
    auto it = map.find(key(id));
    return it == map.end() ? nullptr : it->second;
  }
};

// State of loading one content tree: the root for reference paths, references to fix up once
// every object exists, and the first error met.
struct LoadContext {
  GameObject* root = nullptr;
  std::string file;                  // for messages
  std::string path;                  // field path being read, for messages
  std::string error;                 // first error; empty when all is well
  std::string errorPath;             // field path of the first error
  std::vector<std::function<void()>> fixups;
  // A reference path: "" or "." is the root; "Body/Gun" a descendant; "Body/Gun:BodyPart"
  // a component of that type on it.
  Entity* resolve(const std::string& ref);
  void fail(const std::string& message) {
    if (!error.empty()) return;
    error = message;
    errorPath = path;
  }
};

// What the content check learns of one description without building it: fields no table
// reads, and the assets its fields name (checked against the content once all is read).
struct FieldCheck {
  struct Fault {
    std::string path;
    std::string message;
  };
  struct Reference {
    std::string kind;  // the kind of asset, as the field was declared with FieldTable::names
    std::string name;
    std::string path;
  };
  std::string path;  // field path being read, for messages
  std::vector<Fault> faults;
  std::vector<Reference> references;
  void fail(std::string message) { faults.push_back({path, std::move(message)}); }
  // `base` + "." + `step` (or just `step` at the top).
  static std::string join(const std::string& base, const std::string& step) {
    return base.empty() ? step : base + "." + step;
  }
};

template <class F, class = void>
struct FieldTraits;
template <class R>
class FieldTable;

class FieldBase {
 public:
  explicit FieldBase(std::string n) : name(std::move(n)) {}
  virtual ~FieldBase() = default;
  virtual void copy(void* dst, const void* src, const CopyContext& ctx) const = 0;
  virtual void load(void* obj, const nlohmann::json& j, LoadContext& ctx) const = 0;
  virtual nlohmann::json save(const void* obj) const = 0;
  // Walks the authored value without loading it: nested records are checked for fields they
  // do not read, and names of assets are collected (see `refers`).
  virtual void check(const nlohmann::json& j, FieldCheck& c) const = 0;
  std::string name;
  std::string refers;  // the kind of asset the field names ("template", "model", ...); "" for none
};

template <class R>
class FieldTable {
 public:
  template <class F>
  FieldTable& field(const char* name, F R::*member);
  // The field just declared names an asset of `kind` (a string, or a list of them); the
  // content check makes sure each one exists.
  FieldTable& names(const char* kind) {
    fields_.back()->refers = kind;
    return *this;
  }
  const FieldBase* find(const std::string& name) const {
    for (auto& f : fields_)
      if (f->name == name) return f.get();
    return nullptr;
  }
  // Every member of `j` must be a field of the table.
  void check(const nlohmann::json& j, FieldCheck& c) const;
  const std::vector<std::unique_ptr<FieldBase>>& fields() const { return fields_; }

  void copy(R& dst, const R& src, const CopyContext& ctx) const {
    for (auto& f : fields_) f->copy(&dst, &src, ctx);
  }
  void load(R& obj, const nlohmann::json& j, LoadContext& ctx) const;
  nlohmann::json save(const R& obj) const {
    nlohmann::json j = nlohmann::json::object();
    for (auto& f : fields_) j[f->name] = f->save(&obj);
    return j;
  }
  static const FieldTable& of() {
    static const FieldTable table = [] {
      FieldTable t;
      R::describe(t);
      return t;
    }();
    return table;
  }

 private:
  std::vector<std::unique_ptr<FieldBase>> fields_;
};

template <class T>
concept Described = requires(FieldTable<T>& t) { T::describe(t); };

// --- field kinds ---------------------------------------------------------------------------

// True when the JSON number `j`, cut to a whole number, is a value of the integer type F.
template <class F>
bool fitsIn(const nlohmann::json& j) {
  using Limits = std::numeric_limits<F>;
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
  if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if constexpr (std::is_signed_v<F>) return v >= static_cast<int64_t>(Limits::min()) && v <= static_cast<int64_t>(Limits::max());
    return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max());
  }
  const double v = j.get<double>();
  return v > static_cast<double>(Limits::min()) - 1.0 && v < static_cast<double>(Limits::max()) + 1.0;
}

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_arithmetic_v<F> || std::is_same_v<F, std::string>>> {
  static void copy(F& d, const F& s, const CopyContext&) { d = s; }
  static void load(F& d, const nlohmann::json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<F, bool>) {
      if (!j.is_boolean()) return ctx.fail("expected true or false");
    } else if constexpr (std::is_integral_v<F>) {
      // A whole-number field takes no number it cannot hold (1e30 would be undefined, and
      // 3000000000 would read back negative).
      if (!j.is_number()) return ctx.fail("expected a number");
      if (!fitsIn<F>(j))
        return ctx.fail("expected a number from " + std::to_string(std::numeric_limits<F>::min()) + " to " +
                        std::to_string(std::numeric_limits<F>::max()));
    } else if constexpr (std::is_arithmetic_v<F>) {
      if (!j.is_number()) return ctx.fail("expected a number");
    } else {
      if (!j.is_string()) return ctx.fail("expected a string");
    }
    d = j.get<F>();
  }
  static nlohmann::json save(const F& s) { return s; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void copy(E& d, const E& s, const CopyContext&) { d = s; }
  static void load(E& d, const nlohmann::json& j, LoadContext& ctx) {
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        if (auto v = enumFromName<E>(j.get<std::string>())) {
          d = *v;
          return;
        }
        return ctx.fail("unknown value \"" + j.get<std::string>() + "\"");
      }
    }
    if (!j.is_number_integer()) return ctx.fail("expected a value name or number");
    d = static_cast<E>(j.get<int64_t>());
  }
  static nlohmann::json save(const E& s) {
    if constexpr (NamedEnum<E>) return std::string(enumName(s));
    return static_cast<int64_t>(s);
  }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void copy(V& d, const V& s, const CopyContext&) { d = s; }
  static void load(V& d, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) return ctx.fail("expected " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number()) return ctx.fail("expected " + std::to_string(N) + " numbers");
      d[i] = j[i].get<float>();
    }
  }
  static nlohmann::json save(const V& s) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(s[i]);
    return a;
  }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldTraits<glm::quat> {
  static void copy(glm::quat& d, const glm::quat& s, const CopyContext&) { d = s; }
  static void load(glm::quat& d, const nlohmann::json& j, LoadContext& ctx) {
    glm::vec3 e{0};
    FieldTraits<glm::vec3>::load(e, j, ctx);
    d = Transform::fromEuler(e);
  }
  static nlohmann::json save(const glm::quat& s) { return FieldTraits<glm::vec3>::save(Transform::toEuler(s)); }
};

template <class F>
struct FieldTraits<std::vector<F>> {
  static void copy(std::vector<F>& d, const std::vector<F>& s, const CopyContext& ctx) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<F>::copy(d[i], s[i], ctx);
  }
  static void load(std::vector<F>& d, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.fail("expected a list");
    d.clear();
    d.reserve(j.size());
    const std::string base = ctx.path;
    for (size_t i = 0; i < j.size(); ++i) {
      d.emplace_back();
      ctx.path = base + "[" + std::to_string(i) + "]";
      FieldTraits<F>::load(d.back(), j[i], ctx);
    }
    ctx.path = base;
  }
  static nlohmann::json save(const std::vector<F>& s) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& v : s) a.push_back(FieldTraits<F>::save(v));
    return a;
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void copy(Ref<T>& d, const Ref<T>& s, const CopyContext& ctx) {
    if (Entity* e = ctx.remap(s.id())) {
      if constexpr (std::is_base_of_v<Entity, T>)
        d = Ref<T>(static_cast<T*>(e));
      else
        d = Ref<T>(dynamic_cast<T*>(e));
    } else {
      d = s;  // points outside the copied tree: keep it
    }
  }
  static void load(Ref<T>& d, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) return ctx.fail("expected a reference path");
    std::string ref = j.get<std::string>();
    std::string where = ctx.path;
    Ref<T>* target = &d;
    // Resolved once the whole tree exists, so references may point forward.
    ctx.fixups.push_back([target, ref, where, &ctx] {
      Entity* e = ctx.resolve(ref);
      T* t = nullptr;
      if constexpr (std::is_base_of_v<Entity, T>)
        t = dynamic_cast<T*>(e);
      else
        t = dynamic_cast<T*>(e);
      if (!t) {
        ctx.path = where;
        ctx.fail("no such object or component \"" + ref + "\"");
        return;
      }
      *target = Ref<T>(t);
    });
  }
  static nlohmann::json save(const Ref<T>&) { return nullptr; }
};

template <class R>
struct FieldTraits<R, std::enable_if_t<Described<R>>> {
  static void copy(R& d, const R& s, const CopyContext& ctx) { FieldTable<R>::of().copy(d, s, ctx); }
  static void load(R& d, const nlohmann::json& j, LoadContext& ctx) { FieldTable<R>::of().load(d, j, ctx); }
  static nlohmann::json save(const R& s) { return FieldTable<R>::of().save(s); }
};

// How the content check walks a value of type F: records by their table, lists element by
// element, anything else as a leaf that may name an asset.
template <class F, class = void>
struct FieldShape {
  static void check(const nlohmann::json& j, FieldCheck& c, const std::string& kind) {
    if (!kind.empty() && j.is_string()) c.references.push_back({kind, j.get<std::string>(), c.path});
  }
};

template <class F>
struct FieldShape<std::vector<F>> {
  static void check(const nlohmann::json& j, FieldCheck& c, const std::string& kind) {
    if (!j.is_array()) return;  // the loader names the wrong type
    const std::string base = c.path;
    for (size_t i = 0; i < j.size(); ++i) {
      c.path = base + "[" + std::to_string(i) + "]";
      FieldShape<F>::check(j[i], c, kind);
    }
    c.path = base;
  }
};

template <class R>
struct FieldShape<R, std::enable_if_t<Described<R>>> {
  static void check(const nlohmann::json& j, FieldCheck& c, const std::string&) { FieldTable<R>::of().check(j, c); }
};

template <class R, class F>
class Field final : public FieldBase {
 public:
  Field(std::string n, F R::*m) : FieldBase(std::move(n)), member_(m) {}
  void copy(void* dst, const void* src, const CopyContext& ctx) const override {
    FieldTraits<F>::copy(static_cast<R*>(dst)->*member_, static_cast<const R*>(src)->*member_, ctx);
  }
  void load(void* obj, const nlohmann::json& j, LoadContext& ctx) const override {
    FieldTraits<F>::load(static_cast<R*>(obj)->*member_, j, ctx);
  }
  nlohmann::json save(const void* obj) const override {
    return FieldTraits<F>::save(static_cast<const R*>(obj)->*member_);
  }
  void check(const nlohmann::json& j, FieldCheck& c) const override { FieldShape<F>::check(j, c, refers); }

 private:
  F R::*member_;
};

template <class R>
template <class F>
FieldTable<R>& FieldTable<R>::field(const char* name, F R::*member) {
  fields_.push_back(std::make_unique<Field<R, F>>(name, member));
  return *this;
}

template <class R>
void FieldTable<R>::load(R& obj, const nlohmann::json& j, LoadContext& ctx) const {
  if (!j.is_object()) return ctx.fail("expected an object");
  const std::string base = ctx.path;
  for (auto& f : fields_) {
    auto it = j.find(f->name);
    if (it == j.end()) continue;  // absent fields keep their defaults
    ctx.path = base.empty() ? f->name : base + "." + f->name;
    f->load(&obj, *it, ctx);
  }
  ctx.path = base;
}

template <class R>
void FieldTable<R>::check(const nlohmann::json& j, FieldCheck& c) const {
  if (!j.is_object()) return;  // the loader names the wrong type
  const std::string base = c.path;
  for (const auto& [key, value] : j.items()) {
    c.path = FieldCheck::join(base, key);
    if (const FieldBase* f = find(key))
      f->check(value, c);
    else
      c.fail("no such field; it would be ignored");
  }
  c.path = base;
}

// --- component types -------------------------------------------------------------------------

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::function<void(Component&, const Component&, const CopyContext&)> copyOwn;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> loadOwn;
  std::function<nlohmann::json(const Component&)> saveOwn;
  const std::vector<std::unique_ptr<FieldBase>>* ownFields = nullptr;  // null when it declares none
  // Members of a component description that something other than the field table reads.
  std::vector<std::string> otherKeys;

  // Base fields first, then the type's own.
  void copyFields(Component& dst, const Component& src, const CopyContext& ctx) const {
    if (base) base->copyFields(dst, src, ctx);
    if (copyOwn) copyOwn(dst, src, ctx);
  }
  void loadFields(Component& dst, const nlohmann::json& j, LoadContext& ctx) const {
    if (base) base->loadFields(dst, j, ctx);
    if (loadOwn) loadOwn(dst, j, ctx);
  }
  nlohmann::json saveFields(const Component& c) const;
  // The field `name` of this type or a type it derives from; null when none reads it.
  const FieldBase* findField(const std::string& name) const;
  bool readsKey(const std::string& key) const;  // a field, or one of `otherKeys`, of it or a base

  template <class T, class Base>
  static TypeInfo make(const char* name) {
    TypeInfo info;
    info.name = name;
    if constexpr (!std::is_same_v<T, Base>) info.base = &Base::staticTypeInfo();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (Described<T>) {
      info.copyOwn = [](Component& d, const Component& s, const CopyContext& ctx) {
        FieldTable<T>::of().copy(static_cast<T&>(d), static_cast<const T&>(s), ctx);
      };
      info.loadOwn = [](Component& d, const nlohmann::json& j, LoadContext& ctx) {
        FieldTable<T>::of().load(static_cast<T&>(d), j, ctx);
      };
      info.saveOwn = [](const Component& c) { return FieldTable<T>::of().save(static_cast<const T&>(c)); };
      info.ownFields = &FieldTable<T>::of().fields();
    }
    return info;
  }

  // Content files name component types; a type must be registered before they can.
  template <class T>
  static void registerType() {
    registerInfo(T::staticTypeInfo());
  }
  static void registerInfo(const TypeInfo& info);
  static const TypeInfo* find(const std::string& name);
};

}  // namespace lh

// In a component class body: declares its type description.
#define LH_COMPONENT(Type, Base)                                                   \
 public:                                                                           \
  static const ::lh::TypeInfo& staticTypeInfo();                                   \
  const ::lh::TypeInfo& typeInfo() const override { return staticTypeInfo(); }     \
  using BaseComponent = Base;                                                      \
                                                                                   \
 private:

// In the component's .cpp file.
#define LH_DEFINE_COMPONENT(Type)                                                              \
  const ::lh::TypeInfo& Type::staticTypeInfo() {                                               \
    static const ::lh::TypeInfo info = ::lh::TypeInfo::make<Type, Type::BaseComponent>(#Type); \
    return info;                                                                               \
  }
