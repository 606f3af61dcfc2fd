/*
 * Supplies the two contents lists that the documentation viewers put in their combo boxes. Each
 * title is searched for verbatim and with exact letter case in the loaded document. Its text must
 * therefore match a heading there, or choosing it leaves the view where it was.
 */
#include "shell/documentation_contents.h"

namespace mandibax {

QStringList how_to_play_titles() {
    // Titles for help2.rtf. HelpPanel puts kTableOfContents before them, so a title's index in the
    // combo box is one more than its place in this list.
    return {"Our Future...",
            "What is Mandibax?",
            "How To Play Mandibax",
            "Creating an A.I. unit",
            "To Edit a Zibbit",
            "Editor Features",
            "Verifying your code",
            "A.I. File Security",
            "Preparing for Battle",
            "Sound Effects",
            "Music Options",
            "During the Battle",
            "Clicks",
            "Overheat",
            "End of the battle",
            "Debugging",
            "After the Battle",
            "Scoring",
            "Recorded Battles",
            "Scenarios",
            "Damage Settings",
            "The Map Editor",
            "Tournament Mode",
            "Advanced Tournament Mode",
            "Play By E-Mail , File Copy or Transfer",
            "Credits"};
}

QStringList language_titles() {
    // Titles for help.rtf. The number prefixes are part of the searched text, so "2.1 Command
    // Language Syntax" is found only where the document carries that exact string.
    return {"1.1 Quick Reference",
            "2.1 Command Language Syntax",
            "2.2 Unit Identification and Security",
            "2.3 Debugging",
            "2.4 Program Branching",
            "2.5 Unit Rear Data and Resource Ports",
            "2.6 Unit Damage Status and Repairs",
            "2.7 Randomizing Units AI",
            "2.8 Scanning for objects and other units",
            "2.9 Movement and location",
            "2.10 Weapons Control",
            "2.11 Protection",
            "3.1 Nesting",
            "3.2 User Variables",
            "3.3 System Variables",
            "3.4 Advanced Commands",
            "3.5 High level if statements",
            "4.1 Appendix: Battle Notes",
            "4.2 Appendix: Scanning",
            "4.3 Appendix: Weapons and Damage"};
}

}  // namespace mandibax
