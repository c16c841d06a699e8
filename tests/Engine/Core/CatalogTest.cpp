// Catalog text that is no catalog ends in a CatalogError naming the file, whatever the JSON
// library finds wrong with it: the start-up turns that error into exit 2 with the message.
#include <gtest/gtest.h>

#include "Engine/Core/Catalog.h"

namespace {

TEST(CatalogReader, AnyJsonFailureIsACatalogErrorNamingTheFile) {
    // A number too large for any type is the library's out_of_range, not a parse_error; it
    // used to escape the reader and abort the game.
    for (const char* text :
         {R"({"_price": 1e999999})", R"({"a": 3333333e00000000000000000000000000000000733333})", "{ not json",
          R"({"a": "\ud800"})"}) {
        SCOPED_TRACE(text);
        try {
            engine::CatalogReader reader("Broken.json", text);
            ADD_FAILURE() << "read as a catalog";
        } catch (const engine::CatalogError& e) {
            EXPECT_NE(std::string(e.what()).find("Broken.json: not valid JSON"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
