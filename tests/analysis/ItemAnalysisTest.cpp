// The class figures against a class of six pupils and six questions worked out by hand.
#include "analysis/ItemAnalysis.h"

#include "analysis/HandClass.h"

#include <gtest/gtest.h>

#include <cmath>

namespace izpit::analysis {
namespace {

std::vector<Flag> FlagsOf(const ItemFigures& item) {
    return item.flags;
}

TEST(ItemAnalysis, ScoresAndGroups) {
    const ClassResults c = HandClass();
    std::vector<int> scores;
    for (const PupilRun& p : c.pupils)
        scores.push_back(p.Score());
    EXPECT_EQ(scores, (std::vector<int>{5, 4, 3, 3, 2, 1}));
    const ClassAnalysis a = AnalyseClass(c);
    EXPECT_EQ(a.test.groupSize, 2);
    EXPECT_EQ(a.upperGroup, (std::vector<int>{0, 1}));
    EXPECT_EQ(a.lowerGroup, (std::vector<int>{4, 5}));
}

TEST(ItemAnalysis, DifficultyDiscriminationAndCounts) {
    const ClassAnalysis a = AnalyseClass(HandClass());
    ASSERT_EQ(a.items.size(), 6u);
    // correct / 6; (upper correct - lower correct) / 2
    const int answered[] = {5, 6, 5, 4, 6, 6};
    const int correct[] = {4, 2, 3, 1, 2, 6};
    const double discrimination[] = {1.0, 1.0, 1.0, 0.5, -0.5, 0.0};
    for (int q = 0; q < 6; ++q) {
        SCOPED_TRACE(q + 1);
        EXPECT_EQ(a.items[q].answered, answered[q]);
        EXPECT_EQ(a.items[q].correct, correct[q]);
        EXPECT_DOUBLE_EQ(a.items[q].difficulty, correct[q] / 6.0);
        EXPECT_DOUBLE_EQ(a.items[q].discrimination, discrimination[q]);
    }
    EXPECT_DOUBLE_EQ(a.items[0].meanSeconds, 35.0); // (10 + 20 + ... + 60) / 6
    EXPECT_DOUBLE_EQ(a.items[0].meanAttempts, 7.0 / 6.0);
    EXPECT_EQ(a.items[1].helpUsed, 1);
    EXPECT_EQ(a.items[1].eliminationUsed, 1);
    EXPECT_EQ(a.items[0].helpUsed, 0);
}

TEST(ItemAnalysis, PointBiserialWithTheRestScore) {
    const ClassAnalysis a = AnalyseClass(HandClass());
    // Q1: item 1,1,1,1,0,0 against rest 4,3,2,2,2,1: covariance sum 5/3, sums of squares 4/3 and 16/3,
    // r = (5/3) / (8/3).
    EXPECT_NEAR(a.items[0].pointBiserial, 0.625, 1e-12);
    // Q5: item 0,0,1,0,1,0 against rest 5,4,2,3,1,1: covariance sum -7/3, sums of squares 4/3 and 40/3,
    // r = -7 / sqrt(160).
    EXPECT_NEAR(a.items[4].pointBiserial, -7.0 / std::sqrt(160.0), 1e-12);
    // Q6: everyone right, the item does not vary.
    EXPECT_TRUE(std::isnan(a.items[5].pointBiserial));
}

TEST(ItemAnalysis, Distractors) {
    const ClassAnalysis a = AnalyseClass(HandClass());
    const auto chosen = [&](int q) {
        std::vector<int> c;
        for (const OptionFigures& o : a.items[q].options)
            c.push_back(o.chosen);
        return c;
    };
    EXPECT_EQ(chosen(0), (std::vector<int>{4, 1, 0, 0}));
    EXPECT_EQ(chosen(1), (std::vector<int>{0, 2, 4, 0}));
    EXPECT_EQ(chosen(3), (std::vector<int>{2, 1, 0, 1}));
    EXPECT_EQ(chosen(4), (std::vector<int>{2, 2, 1, 1}));
    EXPECT_TRUE(a.items[1].options[1].key);
    EXPECT_FALSE(a.items[1].options[2].key);
    EXPECT_EQ(a.items[1].options[2].upper, 0); // В of Q2: pupils 3, 4, 5, 6
    EXPECT_EQ(a.items[1].options[2].lower, 2);
    EXPECT_EQ(a.items[4].options[1].upper, 2); // Б of Q5: pupils 1 and 2
}

TEST(ItemAnalysis, FlaggedItems) {
    const ClassAnalysis a = AnalyseClass(HandClass());
    using K = FlagKind;
    EXPECT_EQ(FlagsOf(a.items[0]),
              (std::vector<Flag>{{K::UnchosenDistractor, 3}, {K::UnchosenDistractor, 4}}));
    EXPECT_EQ(FlagsOf(a.items[1]),
              (std::vector<Flag>{
                  {K::DistractorAboveKey, 3}, {K::UnchosenDistractor, 1}, {K::UnchosenDistractor, 4}}));
    EXPECT_EQ(FlagsOf(a.items[3]),
              (std::vector<Flag>{{K::DistractorAboveKey, 1}, {K::UnchosenDistractor, 3}}));
    EXPECT_EQ(FlagsOf(a.items[4]), (std::vector<Flag>{{K::NegativeDiscrimination}}));
    EXPECT_EQ(FlagsOf(a.items[5]), (std::vector<Flag>{{K::LowDiscrimination},
                                                      {K::UnchosenDistractor, 1},
                                                      {K::UnchosenDistractor, 3},
                                                      {K::UnchosenDistractor, 4},
                                                      {K::NearlyAllRight}}));
    EXPECT_EQ(a.Flagged().size(), 6u);
    EXPECT_EQ(FlagText({K::DistractorAboveKey, 3}),
              QStringLiteral("грешният отговор В е избран по-често от верния"));
}

TEST(ItemAnalysis, TheTestAsAWhole) {
    const ClassAnalysis a = AnalyseClass(HandClass());
    const TestFigures& t = a.test;
    EXPECT_EQ(t.pupils, 6);
    EXPECT_EQ(t.started, 1);
    EXPECT_DOUBLE_EQ(t.meanPercent, 50.0);   // 300 / 6
    EXPECT_DOUBLE_EQ(t.medianPercent, 50.0); // (50 + 50) / 2
    // squares of 33, 17, 0, 0, -17, -33 sum to 2756; 2756 / 5 = 551.2
    EXPECT_NEAR(t.sdPercent, std::sqrt(551.2), 1e-12);
    EXPECT_DOUBLE_EQ(t.meanScore, 3.0);
    // scores 5, 4, 3, 3, 2, 1: variance (4 + 1 + 0 + 0 + 1 + 4) / 6 = 5/3
    EXPECT_NEAR(t.sdScore, std::sqrt(5.0 / 3.0), 1e-12);
    // sum of p(1-p) = (8 + 8 + 9 + 5 + 8 + 0) / 36 = 19/18; KR-20 = 6/5 (1 - (19/18) / (5/3)) = 0.44
    EXPECT_NEAR(t.kr20, 0.44, 1e-12);
    // The whole scale, with the grade nobody got.
    ASSERT_EQ(t.grades.size(), 5u);
    EXPECT_EQ(t.grades[0].grade, QStringLiteral("Слаб (2.00)"));
    EXPECT_EQ(t.grades[0].count, 2);
    EXPECT_EQ(t.grades[1].grade, QStringLiteral("Среден (3.00)"));
    EXPECT_EQ(t.grades[1].count, 2);
    EXPECT_EQ(t.grades[2].count, 1);
    EXPECT_EQ(t.grades[3].grade, QStringLiteral("Много добър (5.00)"));
    EXPECT_EQ(t.grades[3].count, 1);
    EXPECT_EQ(t.grades[4].grade, QStringLiteral("Отличен (6.00)"));
    EXPECT_EQ(t.grades[4].count, 0);
    EXPECT_EQ(t.histogram, (std::array<int, 10>{0, 1, 0, 1, 0, 2, 1, 0, 1, 0}));
}

TEST(ItemAnalysis, GradeWordsOfTheTestsOwnAreOrderedByTheirPercentages) {
    ClassResults c = HandClass();
    const char* words[] = {"отлично", "добре", "средно", "средно", "слабо", "слабо"};
    for (int p = 0; p < 6; ++p)
        c.pupils[p].grade = QString::fromUtf8(words[p]);
    const TestFigures t = AnalyseClass(c).test;
    ASSERT_EQ(t.grades.size(), 4u);
    EXPECT_EQ(t.grades[0].grade, QStringLiteral("слабо"));
    EXPECT_EQ(t.grades[3].grade, QStringLiteral("отлично"));
}

TEST(ItemAnalysis, TheGroupsAreTwentySevenPercentRoundedToTheNearestPupil) {
    // 27 % of 2, 3, 10, 50, 52 is 0.54, 0.81, 2.7, 13.5 and 14.04.
    const std::pair<int, int> sizes[] = {{2, 1}, {3, 1}, {10, 3}, {50, 14}, {52, 14}};
    for (const auto& [pupils, group] : sizes) {
        ClassResults c = HandClass();
        while (static_cast<int>(c.pupils.size()) < pupils)
            c.pupils.push_back(c.pupils[c.pupils.size() % 6]);
        c.pupils.resize(static_cast<size_t>(pupils));
        EXPECT_EQ(AnalyseClass(c).test.groupSize, group) << pupils << " pupils";
    }
}

TEST(ItemAnalysis, OnePupilAndNoPupils) {
    ClassResults c = HandClass();
    c.pupils.resize(1);
    const ClassAnalysis one = AnalyseClass(c);
    EXPECT_EQ(one.test.groupSize, 0);
    EXPECT_TRUE(std::isnan(one.items[0].discrimination));
    EXPECT_TRUE(std::isnan(one.test.sdPercent));
    EXPECT_TRUE(std::isnan(one.test.kr20));
    c.pupils.clear();
    const ClassAnalysis none = AnalyseClass(c);
    EXPECT_EQ(none.test.pupils, 0);
    EXPECT_TRUE(none.items[0].flags.empty());
}

} // namespace
} // namespace izpit::analysis
