#include "bst.h"
#include "bst_operations.h"
#include "program.h"

int main(int argc, char** argv) {
    Bst tree;
    return runProgram(tree, argc, argv, "searchtree",
                      "How many numbers do you want to add to the bst? ");
}
