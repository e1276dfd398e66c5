start: ldi r2, 5
  addi r1, -3
loop: br loop
  jmp start
  halt
