// The type registry: every component, asset and record type registers its name,
// base, serialized fields, by-name methods and properties, and execution order once.
// Copies (templates), data files, bound calls and messages all go through it.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/Value.h"
#include "engine/reflect/ValueTraits.h"

namespace engine {

class TypeInfo;

/// One serialized field of a registered type: copied by `Instantiate`, set by data and by name.
class FieldInfo {
 public:
  virtual ~FieldInfo() = default;
  /// Field name as designers and data files write it.
  std::string name;
  /// Copies the field from `src` to `dst` (both exactly the declaring type), remapping references.
  virtual void Copy(const void* src, void* dst, const CopyContext& ctx) const = 0;
  /// The value as an `engine::Value`; `None` for kinds a Value cannot hold.
  virtual Value Get(const void* owner) const = 0;
  /// Sets from a Value with type checking.
  virtual ReflectResult Set(void* owner, const Value& v) const = 0;
  /// Address of the member inside `owner` (for data loading and tools).
  virtual void* Address(void* owner) const = 0;
  /// The shape of the member's C++ type, through which the data layer reads and writes it.
  virtual const FieldCodec& codec() const = 0;
};

/// A property: a getter and optional setter designers and tools reach by name.
struct PropertyInfo {
  /// Property name ("enabled").
  std::string name;
  std::function<Value(const void*)> get;
  /// Null for read-only properties.
  std::function<ReflectResult(void*, const Value&)> set;
};

/// A by-name callable method with no argument or one.
struct MethodInfo {
  /// Method name as bound calls and messages use it.
  std::string name;
  /// Argument kind the method takes; `None` for no argument.
  bool takesArgument = false;
  /// Name of the argument's C++ type (diagnostics).
  std::string argumentType;
  /// Calls the method on `owner` (exactly the declaring type); fails on a bad argument.
  std::function<ReflectResult(void* owner, const Value* arg)> invoke;
};

/// What the registry knows of one type.
class TypeInfo {
 public:
  /// Bare name ("GameplayManager").
  std::string name;
  /// Namespace, empty for most types.
  std::string nameSpace;
  /// "Namespace.Name", or the bare name when the namespace is empty.
  std::string FullName() const { return nameSpace.empty() ? name : nameSpace + "." + name; }
  /// The registered base type, or null.
  const TypeInfo* base = nullptr;
  /// Fields declared by this type itself (bases hold their own).
  std::vector<std::unique_ptr<FieldInfo>> fields;
  std::vector<PropertyInfo> properties;
  std::vector<MethodInfo> methods;
  /// Lower runs first; default 0.
  int executionOrder = 0;
  bool executionOrderSet = false;
  /// True for `Object`-derived types (components, assets).
  bool isObject = false;
  /// True for abstract types (no instance can be created).
  bool isAbstract = false;
  /// C++ type identity.
  std::type_index cppType = typeid(void);
  /// Creates a default instance (objects: a new `Object`; records: a new record); null when abstract.
  std::function<void*()> create;
  /// `dynamic_cast` of an object to this type, as a pointer to exactly this type; null when not one.
  void* (*fromObject)(Object*) = nullptr;
  /// Same for polymorphic records.
  void* (*fromRecord)(Record*) = nullptr;
  /// Creates a new instance of this record type as a `Record` (polymorphic records only).
  Record* (*createRecord)() = nullptr;
  /// Hook run after values were loaded or copied (objects and records).
  void (*afterLoad)(void* owner) = nullptr;
  /// Hook that fills defaults from the component's own object (components added in code or by data).
  void (*reset)(void* owner) = nullptr;

  /// True when this type is `other` or derives from it.
  bool IsA(const TypeInfo* other) const;
  /// The execution order in effect (inherited from the nearest base that sets one).
  int EffectiveExecutionOrder() const;
  /// Finds a field here or in a base; `declaring` receives the type that declares it.
  const FieldInfo* FindField(const std::string& fieldName, const TypeInfo** declaring = nullptr) const;
  const PropertyInfo* FindProperty(const std::string& propName, const TypeInfo** declaring = nullptr) const;
  /// Finds a method here or in a base (the most derived declaration wins).
  const MethodInfo* FindMethod(const std::string& methodName, const TypeInfo** declaring = nullptr) const;
  /// The chain from the root base down to this type.
  std::vector<const TypeInfo*> Chain() const;

  /// The registration code (its address tells tools which library registered the type).
  void (*registeredBy)() = nullptr;

  /// C++ identity of the declared base, resolved to `base` once every type registered.
  std::type_index baseCppType = typeid(void);
};

template <class C>
class TypeBuilder;

/// The registration of type T (`ENGINE_REGISTER_TYPE` specialises it); classes befriend it through
/// `ENGINE_REGISTRY_ACCESS`.
template <class T>
struct TypeRegistration;

/// The process-wide registry of types (engine metadata; game state lives per runtime).
class TypeRegistry {
 public:
  /// Finds by full name ("Ns.Name"), or by bare name when exactly one type has it.
  static const TypeInfo* Find(const std::string& name);
  /// The registered type of a C++ type, or null.
  static const TypeInfo* Of(std::type_index t);
  template <class T>
  static const TypeInfo* Of() {
    return Of(std::type_index(typeid(T)));
  }
  /// The most derived registered type of a live object (searching its bases when its own type is not
  /// registered).
  static const TypeInfo* OfObject(const Object* object);
  /// The most derived registered type of a polymorphic record.
  static const TypeInfo* OfRecord(const Record* record);
  /// Every registered type, in registration order.
  static std::vector<const TypeInfo*> All();

  /// Copies every registered field of `src` into `dst` (same concrete type), remapping references.
  static void CopyObjectFields(const Object* src, Object* dst, const CopyContext& ctx);
  /// Runs the after-load hooks of the object's type chain, root first.
  static void RunAfterLoad(Object* object);
  /// Runs the reset hooks of the object's type chain, root first.
  static void RunReset(Object* object);

  /// Reads a field or property of an object by name.
  static ReflectResult GetMember(Object* object, const std::string& member, Value& out);
  /// Sets a field or property of an object by name, with type checking.
  static ReflectResult SetMember(Object* object, const std::string& member, const Value& v);
  /// Invokes a registered method (or a one-argument property setter) by name.
  static ReflectResult InvokeMethod(Object* object, const std::string& method, const Value* arg = nullptr);
  /// True when the object's registered type has a method of that name.
  static bool HasMethod(const Object* object, const std::string& method);

  /// A message name's method per concrete type, filled as objects of each type receive it.
  struct MessageTable;
  /// A method found for a message: the method and the registered type that declares it (null when none).
  struct ResolvedMethod {
    const MethodInfo* method = nullptr;
    const TypeInfo* declaring = nullptr;
  };
  /// The table of a message name (kept for the process; emptied whenever a type registers).
  static MessageTable* MessageNamed(const std::string& method);
  /// The method `table`'s message calls on `object`, looked up once per concrete type.
  static ResolvedMethod ResolveMessage(MessageTable* table, const Object* object);
  /// False when no registered type declares a method of `table`'s name, so no object can receive it.
  static bool MessageDeclared(MessageTable* table);
  /// Calls a resolved message method on `object` (errors as `InvokeMethod` gives them).
  static ReflectResult InvokeResolved(Object* object, const ResolvedMethod& resolved,
                                      const std::string& method, const Value* arg);

  template <class C>
  static bool Add(const char* cppName, void (*define)(TypeBuilder<C>&));

 private:
  static TypeInfo* NewType(std::type_index t, const std::string& cppName);
  static void Resolve();
};

namespace detail {
std::string BareName(const char* cppName);
template <class Base, class C>
void* UpcastObject(Object* o) {
  C* c = dynamic_cast<C*>(o);
  return c;
}
}  // namespace detail

/// Declares a type's registration; used inside `ENGINE_REGISTER_TYPE`.
template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo* info) : info_(info) {}

  /// The registered base of this type.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, C>, "Base must be a base class");
    info_->baseCppType = typeid(B);
    return *this;
  }
  /// The designer-facing namespace ("Ns" makes the full name "Ns.Name").
  TypeBuilder& Namespace(std::string ns) {
    info_->nameSpace = std::move(ns);
    return *this;
  }
  /// Overrides the registered name (default: the C++ class name without namespaces).
  TypeBuilder& Name(std::string n) {
    info_->name = std::move(n);
    return *this;
  }
  /// Lower runs earlier in Awake at load, Start, FixedUpdate, Update and LateUpdate.
  TypeBuilder& ExecutionOrder(int order) {
    info_->executionOrder = order;
    info_->executionOrderSet = true;
    return *this;
  }
  /// A serialized field.
  template <class M>
  TypeBuilder& Field(const char* fieldName, M C::*member) {
    info_->fields.push_back(std::make_unique<FieldOf<M>>(fieldName, member));
    return *this;
  }
  /// A property with getter and setter (setter optional).
  template <class G, class S = std::nullptr_t>
  TypeBuilder& Property(const char* propName, G getter, S setter = nullptr) {
    PropertyInfo p;
    p.name = propName;
    using R = std::decay_t<decltype((std::declval<const C*>()->*getter)())>;
    p.get = [getter](const void* owner) {
      return ValueTraits<R>::To((static_cast<const C*>(owner)->*getter)());
    };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      p.set = [setter, propName](void* owner, const Value& v) {
        R tmp{};
        if (!ValueTraits<R>::From(v, tmp))
          return ReflectResult::Fail(std::string("property '") + propName + "' cannot take a " +
                                     Value::KindName(v.kind()));
        (static_cast<C*>(owner)->*setter)(tmp);
        return ReflectResult::Ok();
      };
    }
    info_->properties.push_back(std::move(p));
    return *this;
  }
  /// A by-name method with no argument.
  template <class R>
  TypeBuilder& Method(const char* methodName, R (C::*fn)()) {
    MethodInfo m;
    m.name = methodName;
    m.invoke = [fn](void* owner, const Value*) {
      (static_cast<C*>(owner)->*fn)();
      return ReflectResult::Ok();
    };
    info_->methods.push_back(std::move(m));
    return *this;
  }
  /// A by-name method with one argument of a Value-convertible type.
  template <class R, class A>
  TypeBuilder& Method(const char* methodName, R (C::*fn)(A)) {
    using Arg = std::decay_t<A>;
    static_assert(ValueTraits<Arg>::supported, "method argument type cannot come from a Value");
    MethodInfo m;
    m.name = methodName;
    m.takesArgument = true;
    m.argumentType = typeid(Arg).name();
    std::string nameCopy = methodName;
    m.invoke = [fn, nameCopy](void* owner, const Value* arg) {
      Arg tmp{};
      if (!arg || !ValueTraits<Arg>::From(*arg, tmp))
        return ReflectResult::Fail("method '" + nameCopy + "' cannot take a " +
                                   (arg ? Value::KindName(arg->kind()) : "missing argument"));
      (static_cast<C*>(owner)->*fn)(tmp);
      return ReflectResult::Ok();
    };
    info_->methods.push_back(std::move(m));
    return *this;
  }
  /// Hook run after values were loaded or copied, before any `Awake`.
  TypeBuilder& AfterLoad(void (C::*fn)()) {
    afterLoadFn() = fn;
    info_->afterLoad = [](void* owner) { (static_cast<C*>(owner)->*afterLoadFn())(); };
    return *this;
  }
  /// Hook that fills defaults from the component's own object (not run for copies).
  TypeBuilder& Reset(void (C::*fn)()) {
    resetFn() = fn;
    info_->reset = [](void* owner) { (static_cast<C*>(owner)->*resetFn())(); };
    return *this;
  }

  TypeInfo* info() const { return info_; }

 private:
  static void (C::*& afterLoadFn())() {
    static void (C::*fn)() = nullptr;
    return fn;
  }
  static void (C::*& resetFn())() {
    static void (C::*fn)() = nullptr;
    return fn;
  }

  template <class M>
  class FieldOf final : public FieldInfo {
   public:
    FieldOf(const char* n, M C::*member) : member_(member) { name = n; }
    void Copy(const void* src, void* dst, const CopyContext& ctx) const override {
      FieldTraits<M>::Copy(static_cast<const C*>(src)->*member_, static_cast<C*>(dst)->*member_, ctx);
    }
    Value Get(const void* owner) const override {
      if constexpr (ValueTraits<M>::supported) {
        return ValueTraits<M>::To(static_cast<const C*>(owner)->*member_);
      } else {
        return Value();
      }
    }
    ReflectResult Set(void* owner, const Value& v) const override {
      if constexpr (ValueTraits<M>::supported) {
        M tmp{};
        if (!ValueTraits<M>::From(v, tmp))
          return ReflectResult::Fail("field '" + name + "' cannot take a " + Value::KindName(v.kind()));
        static_cast<C*>(owner)->*member_ = std::move(tmp);
        return ReflectResult::Ok();
      } else {
        return ReflectResult::Fail("field '" + name + "' cannot be set from a value");
      }
    }
    void* Address(void* owner) const override { return &(static_cast<C*>(owner)->*member_); }
    const FieldCodec& codec() const override { return FieldCodecOf<M>(); }

   private:
    M C::*member_;
  };

  TypeInfo* info_;
};

template <class C>
bool TypeRegistry::Add(const char* cppName, void (*define)(TypeBuilder<C>&)) {
  TypeInfo* info = NewType(typeid(C), detail::BareName(cppName));
  info->registeredBy = reinterpret_cast<void (*)()>(define);
  info->isAbstract = std::is_abstract_v<C>;
  if constexpr (std::is_base_of_v<Object, C>) {
    info->isObject = true;
    info->fromObject = [](Object* o) -> void* { return dynamic_cast<C*>(o); };
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
      info->create = []() -> void* { return static_cast<Object*>(CreateObject<C>()); };
    }
  } else if constexpr (std::is_base_of_v<Record, C>) {
    info->fromRecord = [](Record* r) -> void* { return dynamic_cast<C*>(r); };
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
      info->createRecord = []() -> Record* { return new C(); };
      info->create = []() -> void* { return new C(); };
    }
  } else {
    if constexpr (std::is_default_constructible_v<C>) info->create = []() -> void* { return new C(); };
  }
  TypeBuilder<C> builder(info);
  define(builder);
  return true;
}

}  // namespace engine

#define ENGINE_REG_CONCAT2(a, b) a##b
#define ENGINE_REG_CONCAT(a, b) ENGINE_REG_CONCAT2(a, b)
#define ENGINE_REG_TYPE(id) ENGINE_REG_CONCAT(EngineRegisteredType_, id)
#define ENGINE_REGISTER_TYPE_IMPL(T, id)                                        \
  using ENGINE_REG_TYPE(id) = T;                                                \
  template <>                                                                   \
  struct engine::TypeRegistration<ENGINE_REG_TYPE(id)> {                        \
    static void Define(::engine::TypeBuilder<ENGINE_REG_TYPE(id)>& type);       \
  };                                                                            \
  [[maybe_unused]] static const bool ENGINE_REG_CONCAT(engineRegistered_, id) = \
      ::engine::TypeRegistry::Add<ENGINE_REG_TYPE(id)>(                         \
          #T, &::engine::TypeRegistration<ENGINE_REG_TYPE(id)>::Define);        \
  void engine::TypeRegistration<ENGINE_REG_TYPE(id)>::Define(                   \
      [[maybe_unused]] ::engine::TypeBuilder<ENGINE_REG_TYPE(id)>& type)

/// Registers a type, at global scope in a .cpp; the body receives `type`, a `TypeBuilder<T>`, to declare
/// base, fields and methods. Names in the body are looked up as if inside namespace `engine`, and the
/// body may name the private members of a type that declares `ENGINE_REGISTRY_ACCESS`.
#define ENGINE_REGISTER_TYPE(T) ENGINE_REGISTER_TYPE_IMPL(T, __COUNTER__)

/// Placed once in a class body (`ENGINE_REGISTRY_ACCESS;`): the class's registration may name its
/// private fields, methods and hooks.
#define ENGINE_REGISTRY_ACCESS \
  template <class>             \
  friend struct ::engine::TypeRegistration

namespace engine::detail {
/// Registers the names listed in `names` ("A, B, C") with the matching values.
template <class E>
bool RegisterEnumText(const char* names, std::initializer_list<E> values) {
  std::vector<std::string> split;
  std::string cur;
  for (const char* p = names;; ++p) {
    if (*p == ',' || *p == 0) {
      auto b = cur.find_first_not_of(" \t\n");
      auto e = cur.find_last_not_of(" \t\n");
      split.push_back(b == std::string::npos ? "" : cur.substr(b, e - b + 1));
      cur.clear();
      if (*p == 0) break;
    } else {
      cur += *p;
    }
  }
  std::size_t i = 0;
  for (E v : values) {
    if (i < split.size()) EnumRegistry::Add(EnumName<E>::Get(), split[i], static_cast<std::int64_t>(v));
    ++i;
  }
  return true;
}
}  // namespace engine::detail

namespace engine {
/// The registered name of an enumeration value (see `ENGINE_ENUM_VALUES`); "" for a value without one.
template <class E>
std::string EnumValueName(E value) {
  return EnumRegistry::NameOf(EnumName<E>::Get(), static_cast<std::int64_t>(value));
}
}  // namespace engine

/// Registers the names of an enumeration's values for data files and by-name access, at global
/// scope in a .cpp: `ENGINE_ENUM_VALUES(engine::ForceMode, Force, Impulse, VelocityChange, Acceleration)`.
/// The enumeration's `ENGINE_ENUM_NAME` must be visible.
#define ENGINE_ENUM_VALUES(E, ...)                                                            \
  [[maybe_unused]] static const bool ENGINE_REG_CONCAT(engineEnumValues_, __COUNTER__) = [] { \
    using enum E;                                                                             \
    return ::engine::detail::RegisterEnumText<E>(#__VA_ARGS__, {__VA_ARGS__});                \
  }();
