# The models of the teacher's pages „Режим“, „Към учениците“ and „Резултати“ (no widgets), and the pages.
add_library(izpit_teacher_models STATIC
  teacher/Regime.cpp
  teacher/ClassDatabase.cpp
  teacher/Distribution.cpp
)
target_link_libraries(izpit_teacher_models PUBLIC izpit_core izpit_analysis izpit_commands)

find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Charts Concurrent)
add_library(izpit_teacher_pages STATIC
  teacher/widgets/RegimePage.cpp
  teacher/widgets/PageDialogs.cpp
  teacher/widgets/PageWidgets.cpp
  teacher/widgets/ResultsPage.cpp
  teacher/widgets/DistributionPage.cpp
)
target_link_libraries(izpit_teacher_pages PUBLIC izpit_teacher_models Qt6::Widgets Qt6::Charts Qt6::Concurrent)
set_target_properties(izpit_teacher_pages PROPERTIES AUTOMOC ON)
# The window's shell shows these pages after its own.
target_link_libraries(izpit_teacher_widgets PUBLIC izpit_teacher_pages)
