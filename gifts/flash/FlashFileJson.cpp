// The `.flajson` layout: {"frameRate", "textures": [names], "anims": [{"animName",
// "frameMaxNum", "layers": [{"frames": [key frames]}]}]}. A missing number reads 0, a
// missing text none and a missing array empty; a value of another type refuses the file.
//
// The document is read as a stream of tokens and only what the player keeps is built: a
// tree of the whole document would take about twenty times the file's size (an object costs
// its map and nodes, written as two bytes). The nesting bound of all outside JSON holds. Keys the format does not know are skipped
// whatever they hold; a key given twice counts as its last value, as in a parsed tree.
#include <array>
#include <cmath>

#include "gifts/flash/FlashFile.h"
#include "platform/core/Json.h"

namespace vyx {
namespace flash_file_json_cpp {

using core::Json;

// One scalar value as the stream gave it; containers where a scalar is expected are Other.
struct Raw {
    enum class Type { Absent, Number, Boolean, Text, Other };
    Type type = Type::Absent;
    double number = 0;
    bool boolean = false;
    std::string text;
};

// Typed readings of raw values; the first of the wrong type marks the reading failed.
struct Typed {
    bool ok = true;

    // A fraction is cut off; outside 0-65535 fails.
    std::int32_t whole(const Raw& raw) {
        if (raw.type == Raw::Type::Absent) return 0;
        if (raw.type != Raw::Type::Number || !(raw.number > -1 && raw.number < 65536)) return fail<std::int32_t>();
        return std::int32_t(raw.number);
    }
    float real(const Raw& raw) {
        if (raw.type == Raw::Type::Absent) return 0;
        const auto number = float(raw.number);
        return raw.type == Raw::Type::Number && std::isfinite(number) ? number : fail<float>();
    }
    bool boolean(const Raw& raw) {
        if (raw.type == Raw::Type::Absent) return false;
        return raw.type == Raw::Type::Boolean ? raw.boolean : fail<bool>();
    }
    std::string text(Raw& raw) {
        if (raw.type == Raw::Type::Absent) return {};
        return raw.type == Raw::Type::Text ? std::move(raw.text) : fail<std::string>();
    }

private:
    template <class T>
    T fail() {
        ok = false;
        return T{};
    }
};

// Raw values of a fixed set of keys, collected until their object ends.
template <std::size_t N>
struct RawFields {
    const std::array<const char*, N>& names;
    std::array<Raw, N> values{};

    // The slot of a key, or nothing for a key the format does not read here.
    Raw* find(const std::string& key) {
        for (std::size_t i = 0; i < N; ++i)
            if (key == names[i]) return &values[i];
        return nullptr;
    }
    Raw& operator[](std::size_t i) { return values[i]; }
};

enum KeyFrameField { FrameIndex, IsEmpty, Duration, IsTween, TexName, X, Y, ScaleX, ScaleY, SkewX, SkewY, Alpha, Mark };
const std::array<const char*, 13> kKeyFrameFields = {"frameIndex", "isEmpty", "duration", "isTween", "texName",
                                                     "x",          "y",       "scaleX",   "scaleY",  "skewX",
                                                     "skewY",      "alpha",   "mark"};
const std::array<const char*, 4> kColorFields = {"r", "g", "b", "a"};

// What a container or value in the stream is, from where it stands.
enum class Role { Root, Textures, Anims, Anim, Layers, Layer, Frames, KeyFrame, Color, Skip };

class Reader final : public nlohmann::json_sax<Json> {
public:
    // Whether the root object was read whole; then the file and what it took of the budget.
    bool done() const { return done_; }
    FlashFile& file() { return file_; }
    FlashFile::Budget& budget() { return budget_; }

    bool null() override { return scalar(Raw{Raw::Type::Other, 0, false, {}}); }
    bool boolean(bool value) override { return scalar(Raw{Raw::Type::Boolean, 0, value, {}}); }
    bool number_integer(number_integer_t value) override { return number(double(value)); }
    bool number_unsigned(number_unsigned_t value) override { return number(double(value)); }
    bool number_float(number_float_t value, const string_t&) override { return number(value); }
    bool string(string_t& value) override { return scalar(Raw{Raw::Type::Text, 0, false, std::move(value)}); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool key(string_t& key) override {
        key_ = std::move(key);
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // The role a value takes where the stream stands: by its container's role and its key.
    Role roleHere() const {
        if (stack_.empty()) return Role::Root;
        switch (stack_.back()) {
            case Role::Root:
                return key_ == "textures" ? Role::Textures : key_ == "anims" ? Role::Anims : Role::Skip;
            case Role::Textures: return Role::Skip;  // a texture that is not a text is refused before
            case Role::Anims: return Role::Anim;
            case Role::Anim: return key_ == "layers" ? Role::Layers : Role::Skip;
            case Role::Layers: return Role::Layer;
            case Role::Layer: return key_ == "frames" ? Role::Frames : Role::Skip;
            case Role::Frames: return Role::KeyFrame;
            case Role::KeyFrame: return key_ == "color" ? Role::Color : Role::Skip;
            default: return Role::Skip;
        }
    }
    static bool isObjectRole(Role role) {
        return role == Role::Root || role == Role::Anim || role == Role::Layer || role == Role::KeyFrame ||
               role == Role::Color;
    }
    static bool isArrayRole(Role role) {
        return role == Role::Textures || role == Role::Anims || role == Role::Layers || role == Role::Frames;
    }

    bool number(double value) { return scalar(Raw{Raw::Type::Number, value, false, {}}); }

    // A scalar lands in the field it names, or is refused where a container or text is due.
    bool scalar(Raw raw) {
        if (stack_.empty()) return false;  // the root must be an object
        const Role parent = stack_.back();
        if (parent == Role::Textures) {
            if (raw.type != Raw::Type::Text || !budget_.takeText(raw.text.size())) return false;
            file_.textures.push_back(std::move(raw.text));
            return true;
        }
        if (parent == Role::Skip) return true;
        if (Raw* field = fieldHere()) {
            *field = std::move(raw);
            return true;
        }
        const Role role = roleHere();
        return role == Role::Skip || (role == Role::Color && storeOtherColor());
    }

    // The raw slot the next value fills: a root, animation, key-frame or colour field.
    Raw* fieldHere() {
        switch (stack_.back()) {
            case Role::Root: return key_ == "frameRate" ? &frameRate_ : nullptr;
            case Role::Anim: return key_ == "animName" ? &animName_ : key_ == "frameMaxNum" ? &frameMaxNum_ : nullptr;
            case Role::KeyFrame: return keyFrame_.find(key_);
            case Role::Color: return color_.find(key_);
            default: return nullptr;
        }
    }

    // A colour that is not an object: refused unless the key frame is empty.
    bool storeOtherColor() {
        colorIsOther_ = true;
        return true;
    }

    bool open(bool isObject) {
        if (stack_.size() >= core::json::kMaxNesting) return false;
        Role role = roleHere();
        if (!stack_.empty() && stack_.back() == Role::Textures) return false;
        if (role != Role::Skip && role != Role::Color && (isObject ? !isObjectRole(role) : !isArrayRole(role)))
            return false;
        if (role == Role::Color && !isObject) {
            colorIsOther_ = true;
            role = Role::Skip;
        }
        // A field that holds a container where a scalar is due.
        if (role == Role::Skip && !stack_.empty() && stack_.back() != Role::Skip) {
            if (Raw* field = fieldHere()) *field = Raw{Raw::Type::Other, 0, false, {}};
        }
        if (!begin(role)) return false;
        stack_.push_back(role);
        return true;
    }

    // Starts what a container holds; a key given twice starts again from its last value.
    bool begin(Role role) {
        switch (role) {
            case Role::Textures: file_.textures.clear(); return true;
            case Role::Anims: file_.anims.clear(); return true;
            case Role::Anim:
                anim_ = {};
                animName_ = frameMaxNum_ = Raw{};
                return budget_.takeNodes(1);
            case Role::Layers: anim_.layers.clear(); return true;
            case Role::Layer: layer_ = {}; return budget_.takeNodes(1);
            case Role::Frames: layer_.keyFrames.clear(); return true;
            case Role::KeyFrame:
                keyFrame_.values = {};
                color_.values = {};
                colorIsOther_ = false;
                return budget_.takeFrames(1);
            case Role::Color:
                color_.values = {};
                colorIsOther_ = false;
                return true;
            default: return true;
        }
    }

    bool close() {
        const Role role = stack_.back();
        stack_.pop_back();
        switch (role) {
            case Role::Root: return endRoot();
            case Role::Anim: return endAnim();
            case Role::Layer: anim_.layers.push_back(std::move(layer_)); return true;
            case Role::KeyFrame: return endKeyFrame();
            default: return true;
        }
    }

    bool endRoot() {
        Typed typed;
        file_.frameRate = std::uint16_t(typed.whole(frameRate_));
        done_ = typed.ok;
        return typed.ok;
    }

    bool endAnim() {
        Typed typed;
        anim_.animName = typed.text(animName_);
        anim_.frameCount = typed.whole(frameMaxNum_);
        if (!typed.ok || !budget_.takeText(anim_.animName.size())) return false;
        file_.anims.push_back(std::move(anim_));
        return true;
    }

    bool endKeyFrame() {
        Typed typed;
        FlashViewFrameNode frame;
        frame.frameIndex = typed.whole(keyFrame_[FrameIndex]);
        frame.isEmpty = typed.boolean(keyFrame_[IsEmpty]);
        if (frame.isEmpty) {
            frame.duration = 1;
        } else {
            frame.duration = typed.whole(keyFrame_[Duration]);
            frame.isTween = typed.boolean(keyFrame_[IsTween]);
            frame.imageName = typed.text(keyFrame_[TexName]);
            frame.x = typed.real(keyFrame_[X]);
            frame.y = typed.real(keyFrame_[Y]);
            frame.scaleX = typed.real(keyFrame_[ScaleX]);
            frame.scaleY = typed.real(keyFrame_[ScaleY]);
            frame.skewX = typed.real(keyFrame_[SkewX]);
            frame.skewY = typed.real(keyFrame_[SkewY]);
            frame.alpha = typed.real(keyFrame_[Alpha]);
            frame.mark = typed.text(keyFrame_[Mark]);
            frame.r = std::uint8_t(typed.whole(color_[0]) & 0xFF);
            frame.g = std::uint8_t(typed.whole(color_[1]) & 0xFF);
            frame.b = std::uint8_t(typed.whole(color_[2]) & 0xFF);
            frame.a = std::uint8_t(typed.whole(color_[3]) & 0xFF);
            if (colorIsOther_) typed.ok = false;
        }
        if (!typed.ok || !budget_.takeText(frame.imageName.str().size()) || !budget_.takeText(frame.mark.str().size()))
            return false;
        layer_.keyFrames.push_back(std::move(frame));
        return true;
    }

    FlashFile file_;
    FlashFile::Budget budget_;
    std::vector<Role> stack_;
    std::string key_;
    bool done_ = false;
    Raw frameRate_;
    FlashFile::Anim anim_;
    Raw animName_, frameMaxNum_;
    FlashFile::Layer layer_;
    RawFields<13> keyFrame_{kKeyFrameFields};
    RawFields<4> color_{kColorFields};
    bool colorIsOther_ = false;
};

}  // namespace flash_file_json_cpp

std::optional<FlashFile> FlashFile::parseJson(std::string_view text) {
    if (text.size() > kMaxJsonBytes) return std::nullopt;
    flash_file_json_cpp::Reader reader;
    if (!core::Json::sax_parse(text.begin(), text.end(), &reader) || !reader.done()) return std::nullopt;
    return checked(std::move(reader.file()), reader.budget());
}

}  // namespace vyx
