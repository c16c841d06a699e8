// Reading the JSON catalogs of assets/ with errors that name the file, the entry and the
// field, so a malformed catalog is reported precisely instead of crashing the game.
//
//   engine::CatalogReader reader("MiniGameContainerSO.json");   // throws CatalogError
//   for (auto entry : reader.Array(reader.Root(), "_miniGamesInfo")) {
//       std::string name = entry.String("_gameName");
//   }
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class CatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CatalogReader;

/// One object of a catalog with its location ("file: entry 2 (HOPSCOTCH)") for errors.
class CatalogEntry {
public:
    CatalogEntry(const CatalogReader& reader, const nlohmann::json& value, std::string where)
        : _reader(&reader), _value(&value), _where(std::move(where)) {}

    const nlohmann::json& Json() const { return *_value; }
    const std::string& Where() const { return _where; }
    bool Has(const std::string& field) const { return _value->contains(field); }

    std::string String(const std::string& field) const;
    std::string String(const std::string& field, const std::string& fallback) const;
    int32_t Int(const std::string& field) const;
    int32_t Int(const std::string& field, int32_t fallback) const;
    float Float(const std::string& field) const;
    float Float(const std::string& field, float fallback) const;
    bool Bool(const std::string& field) const;
    bool Bool(const std::string& field, bool fallback) const;
    CatalogEntry Object(const std::string& field) const;
    std::vector<CatalogEntry> Array(const std::string& field) const;
    /// Renames this entry in error messages (e.g. with its id once read).
    CatalogEntry Named(const std::string& label) const;

    /// Throws a CatalogError naming this entry and the field.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

private:
    const nlohmann::json& Field(const std::string& field, nlohmann::json::value_t type, const char* typeName) const;
    const CatalogReader* _reader;
    const nlohmann::json* _value;
    std::string _where;
};

class CatalogReader {
public:
    /// Loads assets/<relative>; throws CatalogError when missing or not valid JSON.
    explicit CatalogReader(const std::string& relative);
    /// Parses text as if it were the named file (tests).
    CatalogReader(const std::string& fileLabel, const std::string& text);

    const std::string& File() const { return _file; }
    CatalogEntry Root() const { return CatalogEntry(*this, _json, _file); }

private:
    void Parse(const std::string& text);
    std::string _file;
    nlohmann::json _json;
};

}  // namespace engine
