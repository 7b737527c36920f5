# The models of the teacher's pages „Режим“, „Към учениците“ and „Резултати“ (no widgets), and the pages.
izpit_floor(izpit_teacher_models BELOW izpit_commands SOURCES
  teacher/Regime.cpp
  teacher/ClassDatabase.cpp
  teacher/Distribution.cpp
)

find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Charts Concurrent)
izpit_floor(izpit_teacher_pages BELOW izpit_teacher_models izpit_shared_widgets Qt6::Widgets Qt6::Charts Qt6::Concurrent SOURCES
  teacher/widgets/RegimePage.cpp
  teacher/widgets/PageDialogs.cpp
  teacher/widgets/PageWidgets.cpp
  teacher/widgets/ResultsPage.cpp
  teacher/widgets/DistributionPage.cpp
)
set_target_properties(izpit_teacher_pages PROPERTIES AUTOMOC ON)
# The window's shell shows these pages after its own.
target_link_libraries(izpit_teacher_widgets PUBLIC izpit_teacher_pages)
