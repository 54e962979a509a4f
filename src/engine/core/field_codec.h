/*
 * Converts field values to and from JSON by picking a codec from the field's static type, and
 * copies values between object trees without the JSON step. The compile-time kLoadable tells
 * whether a type can be authored; a codec's Read checks the JSON kind before storing and reports
 * mismatches through the FieldReader. Lists and authored structs recurse, lists into the element's
 * codec and structs through the field description held by TypeRegistry. CopyField mirrors these
 * codecs case by case, so a change to what a Read normalises may need the same change there.
 */
#pragma once
// JSON forms of field types. A type without a codec (raw pointers, callbacks, maps) can still be
// registered as a field for injection; it just cannot be authored.
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/math.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The second parameter is a slot for enable_if conditions, so a partial specialisation can match a
// whole family such as integers or enums. This fallback has no Read or Write, so test kLoadable
// before naming them.
template <class T, class = void>
struct FieldCodec {
    static constexpr bool kLoadable = false;
};

template <class T>
inline constexpr bool kLoadable = FieldCodec<T>::kLoadable;

namespace codec_detail {
const char* KindName(const Json& v);
// Being [[noreturn]], it can end a function that returns a value, as in Whole and Floats, with no
// dummy return after it.
[[noreturn]] void Expected(FieldReader& r, const char* what, const Json& v);
// A finite number that fits a float; anything else is a load error.
float Number(const Json& v, FieldReader& r);
// A whole number that fits T, written as an integer or as a float with no fraction.
template <class T>
T Whole(const Json& v, FieldReader& r) {
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and
    // reading one above the int64 maximum as signed would wrap. For a uint8_t field, 300 fails
    // in_range here and -1 fails it in the next branch.
    if (v.is_number_unsigned()) {
        if (!std::in_range<T>(v.get<std::uint64_t>())) r.Fail("number out of range");
        return static_cast<T>(v.get<std::uint64_t>());
    }
    if (v.is_number_integer()) {
        if (!std::in_range<T>(v.get<std::int64_t>())) r.Fail("number out of range");
        return static_cast<T>(v.get<std::int64_t>());
    }
    // For uint8_t, 3.0 is stored as 3, 256.0 is whole but out of range, and 3.5 falls through to
    // Expected. NaN falls through too, since it never equals its own trunc, and infinity fails the
    // magnitude test.
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Beyond 2^53 a double holds no exact whole number, and the cast below must not overflow.
        if (d == std::trunc(d) && std::abs(d) <= 9007199254740992.0) {
            if (!std::in_range<T>(static_cast<std::int64_t>(d))) r.Fail("number out of range");
            return static_cast<T>(d);
        }
    }
    Expected(r, "a whole number", v);
}
// Takes an array of exactly N numbers or an object holding the first N names in keys, so keys
// needs at least N entries. Other members of the object are ignored.
template <size_t N>
std::array<float, N> Floats(const Json& v, FieldReader& r, const char* const* keys) {
    std::array<float, N> out{};
    if (v.is_array()) {
        if (v.size() != N) Expected(r, N == 2 ? "an array of 2 numbers" : N == 3 ? "an array of 3 numbers" : "an array of 4 numbers", v);
        for (size_t i = 0; i < N; ++i) out[i] = Number(v[i], r);
        return out;
    }
    if (v.is_object()) {
        for (size_t i = 0; i < N; ++i) {
            auto it = v.find(keys[i]);
            if (it == v.end()) Expected(r, "an object with every component", v);
            out[i] = Number(*it, r);
        }
        return out;
    }
    Expected(r, "an array of numbers", v);
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, bool& out, FieldReader& r) {
        if (!v.is_boolean()) codec_detail::Expected(r, "true or false", v);
        out = v.get<bool>();
    }
    static Json Write(const bool& v, FieldWriter&) { return v; }
};

// bool is also integral, so the exclusion leaves it to its own codec, which takes only true and
// false, not 0 and 1.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, T& out, FieldReader& r) {
        out = codec_detail::Whole<T>(v, r);
    }
    static Json Write(const T& v, FieldWriter&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, T& out, FieldReader& r) {
        if constexpr (std::is_same_v<T, float>) {
            out = codec_detail::Number(v, r);
        } else {
            if (!v.is_number()) codec_detail::Expected(r, "a number", v);
            if (!std::isfinite(v.get<double>())) r.Fail("number out of range");
            out = static_cast<T>(v.get<double>());
        }
    }
    static Json Write(const T& v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, std::string& out, FieldReader& r) {
        if (!v.is_string()) codec_detail::Expected(r, "a string", v);
        out = v.get<std::string>();
    }
    static Json Write(const std::string& v, FieldWriter&) { return v; }
};

// An enum is authored as an integer that fits its underlying type or, when SG_ENUM_NAMES covers
// it, as an exact member name. The integer need not equal a listed member, which lets the numeric
// fallback in Write be read back.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kLoadable = true;
    using U = std::underlying_type_t<E>;
    static void Read(const Json& v, E& out, FieldReader& r) {
        if (v.is_number_integer()) {
            out = static_cast<E>(codec_detail::Whole<U>(v, r));
            return;
        }
        if constexpr (EnumNames<E>::kNamed) {
            if (v.is_string()) {
                auto s = v.get<std::string>();
                for (const auto& [value, name] : EnumNames<E>::kValues)
                    if (name == s) {
                        out = value;
                        return;
                    }
                r.Fail("unknown value \"" + s + "\"");
            }
        }
        codec_detail::Expected(r, "an enum member", v);
    }
    static Json Write(const E& v, FieldWriter&) {
        if constexpr (EnumNames<E>::kNamed) {
            // The first entry with this value wins, so of two names for one value the earlier is
            // written, though Read accepts both.
            for (const auto& [value, name] : EnumNames<E>::kValues)
                if (value == v) return std::string(name);
        }
        return static_cast<U>(v);
    }
};

template <>
struct FieldCodec<Vector2> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, Vector2& out, FieldReader& r) {
        static const char* const keys[] = {"x", "y"};
        auto f = codec_detail::Floats<2>(v, r, keys);
        out = {f[0], f[1]};
    }
    static Json Write(const Vector2& v, FieldWriter&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, Vector3& out, FieldReader& r) {
        static const char* const keys[] = {"x", "y", "z"};
        auto f = codec_detail::Floats<3>(v, r, keys);
        out = {f[0], f[1], f[2]};
    }
    static Json Write(const Vector3& v, FieldWriter&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, Vector4& out, FieldReader& r) {
        static const char* const keys[] = {"x", "y", "z", "w"};
        auto f = codec_detail::Floats<4>(v, r, keys);
        out = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(const Vector4& v, FieldWriter&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Rotations are authored as Euler degrees [x, y, z]; [x, y, z, w] is a raw quaternion.
template <>
struct FieldCodec<Quaternion> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, Quaternion& out, FieldReader& r) {
        if (v.is_array() && v.size() == 4) {
            // The JSON order is x, y, z, w but the constructor takes w first, hence v[3] in front.
            // Normalising lets authored numbers be off unit length: [0, 0, 0, 2] becomes [0, 0, 0,
            // 1].
            out = glm::normalize(Quaternion(codec_detail::Number(v[3], r), codec_detail::Number(v[0], r),
                                            codec_detail::Number(v[1], r), codec_detail::Number(v[2], r)));
            return;
        }
        static const char* const keys[] = {"x", "y", "z"};
        auto f = codec_detail::Floats<3>(v, r, keys);
        out = Euler(f[0], f[1], f[2]);
    }
    // Four numbers are written, not angles, so reading them back takes the raw quaternion branch.
    static Json Write(const Quaternion& q, FieldWriter&) { return Json::array({q.x, q.y, q.z, q.w}); }
};

// Colours: "#RRGGBB[AA]", a colour name, or [r, g, b(, a)] in 0..1.
template <>
struct FieldCodec<Color> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, Color& out, FieldReader& r) {
        if (v.is_string()) {
            if (!ParseColor(v.get<std::string>().c_str(), out)) r.Fail("unknown colour \"" + v.get<std::string>() + "\"");
            return;
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            out = {codec_detail::Number(v[0], r), codec_detail::Number(v[1], r), codec_detail::Number(v[2], r),
                   v.size() == 4 ? codec_detail::Number(v[3], r) : 1.0f};
            return;
        }
        codec_detail::Expected(r, "a colour", v);
    }
    static Json Write(const Color& c, FieldWriter&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, Ref<T>& out, FieldReader& r) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        // ReadRef receives the slot's address with two captureless functions that know T: one
        // stores the target's id, or an empty id for no target, and the other accepts an object of
        // T or of a class derived from it. The Ref must stay at this address until its target is
        // set.
        r.ReadRef(
            v, &out, [](void* slot, Object* target) { static_cast<Ref<T>*>(slot)->SetId(target ? target->Id() : ObjectId{}); },
            [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, typeid(T).name());
    }
    static Json Write(const Ref<T>& v, FieldWriter& w) {
        T* p = v.Get();
        return p ? w.WriteRef(p) : Json(nullptr);
    }
};

template <class T>
struct FieldCodec<std::vector<T>, std::enable_if_t<FieldCodec<T>::kLoadable>> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, std::vector<T>& out, FieldReader& r) {
        if (!v.is_array()) codec_detail::Expected(r, "an array", v);
        // Clearing first makes resize build fresh elements, so nothing from the previous list
        // carries over into the new one.
        out.clear();
        out.resize(v.size());  // sized first: references resolve into stable element addresses
        for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(v[i], out[i], r);
    }
    static Json Write(const std::vector<T>& v, FieldWriter& w) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e, w));
        return a;
    }
};

// Plain structs authored as JSON objects of their registered fields.
void ReadStruct(const TypeInfo& type, void* self, const Json& v, FieldReader& r);
Json WriteStruct(const TypeInfo& type, const void* self, FieldWriter& w);

// This test alone is broad: a std::vector passes it too. The codec below also demands a nested
// AuthoredStruct type, so a struct has to opt in and the list codec does not become ambiguous with
// it.
template <class T>
struct IsAuthoredStruct
    : std::bool_constant<std::is_class_v<T> && !std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>> {};

template <class T>
struct FieldCodec<T, std::enable_if_t<IsAuthoredStruct<T>::value && requires { typename T::AuthoredStruct; }>> {
    static constexpr bool kLoadable = true;
    static void Read(const Json& v, T& out, FieldReader& r) {
        const TypeInfo* t = TypeRegistry::Of<T>();
        // kLoadable is settled at compile time but registration at run time, so a type can arrive
        // here unregistered; reading then fails, while Write gives an empty object.
        if (!t) r.Fail("struct type is not registered");
        ReadStruct(*t, &out, v, r);
    }
    static Json Write(const T& v, FieldWriter& w) {
        const TypeInfo* t = TypeRegistry::Of<T>();
        return t ? WriteStruct(*t, &v, w) : Json::object();
    }
};

void CopyStruct(const TypeInfo& type, const void* from, void* to, FieldCopier& c);

// A field's value in a copy of its tree: what writing it out and reading it back would give, without
// the text. References into the copied tree move to the copies; a rotation comes back normalised, as
// its codec reads it; a struct or a list element that is read into a fresh value starts from one.
template <class T>
void CopyField(const T& from, T& to, FieldCopier& c);

namespace codec_detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
// A list copied element by element; a list of bools has no element references to copy into.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::bool_constant<!std::is_same_v<T, bool>> {};
}  // namespace codec_detail

// The last branch takes everything else by plain assignment, including types with no codec such as
// raw pointers. from and to must be distinct objects, because the list branch clears to before it
// reads from.
template <class T>
void CopyField(const T& from, T& to, FieldCopier& c) {
    if constexpr (codec_detail::IsRef<T>::value) {
        Object* target = from.Get();
        // Counterpart's result is dereferenced at once, so it must return an object for each
        // target passed to it. A reference with no target gets an empty id.
        to.SetId(target ? c.Counterpart(target)->Id() : ObjectId{});
    } else if constexpr (codec_detail::IsVector<T>::value) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) CopyField(from[i], to[i], c);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        to = glm::normalize(from);
    } else if constexpr (IsAuthoredStruct<T>::value && requires { typename T::AuthoredStruct; }) {
        // With no registered type there is no field list to follow, and to keeps the value it had.
        if (const TypeInfo* t = TypeRegistry::Of<T>()) CopyStruct(*t, &from, &to, c);
    } else {
        to = from;
    }
}

}  // namespace engine
