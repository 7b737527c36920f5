// Any bytes as one JSON store of the test content, loaded as the program loads its embedded stores;
// every list it keeps is then read back row by row.
#include "FuzzCheck.h"
#include "content/ContentLoader.h"

using namespace izpit;

namespace {

// Tables are addressed by Latin-1 names; other names cannot be asked for.
bool Addressable(const QString& name) {
    return !name.contains(QChar(0)) && QString::fromLatin1(name.toLatin1()) == name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ContentLoad load;
    // The pictures come from the target's own resources, as the program's come from its own.
    LoadStoreJson(QStringLiteral(":/fuzz"), QStringLiteral("store.json"), fuzz::Bytes(data, size), load);
    FUZZ_CHECK(load.storeFiles.size() <= 1);
    for (const auto& [store, tables] : load.bundle.Stores()) {
        for (const auto& [table, lists] : tables) {
            if (!Addressable(store) || !Addressable(table)) continue;
            const QByteArray storeName = store.toLatin1();
            const QByteArray tableName = table.toLatin1();
            const TableRef ref{storeName.constData(), tableName.constData()};
            for (const auto& [index, rows] : lists) {
                FUZZ_CHECK(load.bundle.HasList(ref, index));
                FUZZ_CHECK(load.bundle.RowCount(ref, index) == static_cast<int>(rows.size()));
                for (int r = 0; r <= rows.size(); ++r)
                    FUZZ_CHECK(load.bundle.Row(ref, index, r) == rows.value(r));
            }
        }
    }
    for (const PictureStore s : {PictureStore::Test_GraW, PictureStore::Test_GraO})
        for (const auto& [question, picture] : load.bundle.Pictures(s))
            FUZZ_CHECK(!picture.Decode().isNull() && load.bundle.Picture(s, question) != nullptr);
    return 0;
}
