#include "bst/bst.h"
#include "tree/dialogue.h"

int main() {
    Bst tree;
    return runDialogue(tree, "How many numbers do you want to add to the bst? ",
                       standardConsole("searchtree"));
}
