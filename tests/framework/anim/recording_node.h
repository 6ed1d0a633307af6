/*
 * Records what an animation does to an object, so that a test can check it afterwards. Each setter
 * first refuses the key "Unknown", leaving no trace, then stores the value in the map for its type
 * and appends a line to one log shared by the three setters. The maps hold the last value per key,
 * while the log keeps the order of all accepted sets. Commands go to a list of their own.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/scene/property_object.h"

// A property object that owns children, searches them as scene nodes do, and
// records what animations set and command.
class RecordingNode : public torvane::PropertyObject {
public:
    explicit RecordingNode(const char* name) : PropertyObject(torvane::WString(name)) {}

    // The returned reference stays valid as siblings are added, because the vector holds pointers
    // to nodes on the heap.
    RecordingNode& Add(const char* name) {
        children_.push_back(std::make_unique<RecordingNode>(name));
        return *children_.back();
    }

    torvane::PropertyObject* FindChild(const torvane::WString& name, bool recursive) override {
        if (name.size() == 0) return this;
        for (auto& child : children_) {
            if (child->GetName() == name) return child.get();
            // Depth first: a match deep inside one child wins over a later direct child.
            if (recursive) {
                if (torvane::PropertyObject* found = child->FindChild(name, true)) return found;
            }
        }
        return nullptr;
    }
    bool SetFixed(const torvane::WString& key, torvane::Fixed value) override {
        if (!Known(key)) return false;
        fixed[Text(key)] = value;
        log.push_back("fixed " + Text(key));
        return true;
    }
    bool SetBool(const torvane::WString& key, bool value) override {
        if (!Known(key)) return false;
        flags[Text(key)] = value;
        log.push_back("bool " + Text(key));
        return true;
    }
    bool SetString(const torvane::WString& key, const torvane::WString& value) override {
        if (!Known(key)) return false;
        texts[Text(key)] = Text(value);
        log.push_back("string " + Text(key));
        return true;
    }
    bool Command(const torvane::WString& action) override {
        commands.push_back(Text(action));
        // A refused command has been recorded too.
        return Text(action) == "Play";
    }

    static std::string Text(const torvane::WString& s) {
        std::string out;
        // Each character is narrowed to one char, so only ASCII text comes through unchanged.
        for (uint32_t i = 0; i < s.size(); ++i) out += static_cast<char>(s[i]);
        return out;
    }

    std::map<std::string, torvane::Fixed> fixed;
    std::map<std::string, bool> flags;
    std::map<std::string, std::string> texts;
    std::vector<std::string> commands;
    std::vector<std::string> log;

private:
    static bool Known(const torvane::WString& key) { return Text(key) != "Unknown"; }

    std::vector<std::unique_ptr<RecordingNode>> children_;
};
