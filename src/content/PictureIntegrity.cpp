// Whether a packed test's pictures are those packed.
#include "content/PictureIntegrity.h"

#include <algorithm>
#include <vector>

namespace izpit {

PictureCheckJob PictureCheckOf(const ContentBundle& bundle) {
    // Copied now, so that the job touches nothing of the bundle while the window uses it.
    std::vector<std::pair<int, std::function<QByteArray()>>> reads;
    for (const PictureStore store : {PictureStore::Test_GraW, PictureStore::Test_GraO})
        for (const auto& [question, picture] : bundle.Pictures(store))
            if (picture.read) reads.emplace_back(question, picture.read);
    std::stable_sort(reads.begin(), reads.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return [reads = std::move(reads)](const std::atomic<bool>& stop) -> std::optional<int> {
        for (const auto& [question, read] : reads) {
            if (stop) return std::nullopt;
            if (read().isEmpty()) return question;
        }
        return std::nullopt;
    };
}

} // namespace izpit
